/*
 * Stores a polyline's points and works out its width and world positions on request. Index access
 * is bounds-checked: a bad read gives the origin, a bad write is logged and changes nothing.
 * WidthAt and WorldPoints compute their results afresh from the current fields on each call.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(LineRenderer, "LineRenderer");

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Base<Renderer>()
        .Field("positions", &LineRenderer::m_positions, FieldRange::Place())
        .Field("startWidth", &LineRenderer::m_startWidth, FieldRange::Size())
        .Field("endWidth", &LineRenderer::m_endWidth, FieldRange::Size())
        .Field("widthMultiplier", &LineRenderer::m_widthMultiplier, FieldRange::Size())
        .Field("widthCurve", &LineRenderer::m_widthCurve)
        .Field("startColor", &LineRenderer::m_startColor)
        .Field("endColor", &LineRenderer::m_endColor)
        .Field("useWorldSpace", &LineRenderer::m_useWorldSpace)
        .Field("loop", &LineRenderer::m_loop);
}

// The negative count is raised to 0 before the cast, since -1 as a size_t would ask for an
// enormous vector.
void LineRenderer::setPositionCount(int count) { m_positions.resize(static_cast<size_t>(std::max(count, 0)), glm::vec3(0)); }

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0);
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= positionCount()) {
        // A renderer without an object still logs, with an empty name.
        Log::Error("LineRenderer on \"{}\": position index {} out of range (count {})", gameObject() ? gameObject()->name() : std::string(), index, positionCount());
        return;
    }
    m_positions[static_cast<size_t>(index)] = p;
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& points) { m_positions = points; }

// A curve with keys replaces both end widths, but the multiplier still applies. Without one,
// widths 0.1 to 0.3 with multiplier 2 give 0.4 at t = 0.5. t is not clamped on the straight blend,
// so values outside 0..1 extrapolate.
float LineRenderer::WidthAt(float t) const {
    float base = m_widthCurve.length() > 0 ? m_widthCurve.Evaluate(t) : m_startWidth + (m_endWidth - m_startWidth) * t;
    return base * m_widthMultiplier;
}

// Without an object there is no transform to apply, so the stored points come back as they are.
// The loop flag adds no closing point here; a caller has to read loop() itself.
std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (m_useWorldSpace || !gameObject()) return m_positions;
    std::vector<glm::vec3> out;
    out.reserve(m_positions.size());
    const Transform* t = transform();
    for (const glm::vec3& p : m_positions) out.push_back(t->TransformPoint(p));
    return out;
}

}  // namespace engine
