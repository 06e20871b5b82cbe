#include "gameplay_kit/motion/chunk.h"

#include <cmath>

#include "platform/render/debug_lines.h"
#include "platform/scene/object_api.h"
#include "platform/scene/transform.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(Chunk, "Chunk");

void Chunk::Reflect(engine::TypeBuilder<Chunk>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_endPoint", &Chunk::m_endPoint)
        .Field("m_helperLinesOffset", &Chunk::m_helperLinesOffset)
        .Field("m_drawGizmos", &Chunk::m_drawGizmos)
        .Method("HandleCleanChunks", &Chunk::HandleCleanChunks);
}

namespace {

// A wire sphere as three circles of line segments.
void DrawWireSphere(const glm::vec3& centre, float radius, const glm::vec4& colour) {
    const int segments = 24;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 prev;
        for (int i = 0; i <= segments; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / segments;
            float c = std::cos(a) * radius, s = std::sin(a) * radius;
            glm::vec3 p = axis == 0 ? glm::vec3(0, c, s) : axis == 1 ? glm::vec3(c, 0, s) : glm::vec3(c, s, 0);
            if (i > 0) engine::DebugLines::DrawLine(centre + prev, centre + p, colour);
            prev = p;
        }
    }
}

}  // namespace

// The guides as the scene editor shows them: green across the chunk's position and a sphere at the
// world origin, yellow across the end point and a sphere there, and a red height marker at 25.5.
void Chunk::LateUpdate() {
    if (!m_drawGizmos || !engine::DebugLines::enabled()) return;
    const glm::vec4 green(0, 1, 0, 1), yellow(1, 0.92f, 0.016f, 1), red(1, 0, 0, 1);
    glm::vec3 position = transform()->position();
    engine::DebugLines::DrawLine(position - m_helperLinesOffset, position + m_helperLinesOffset, green);
    DrawWireSphere(glm::vec3(0.0f), 1.0f, green);
    engine::DebugLines::DrawLine(m_endPoint - m_helperLinesOffset, m_endPoint + m_helperLinesOffset, yellow);
    DrawWireSphere(m_endPoint, 1.0f, yellow);
    engine::DebugLines::DrawLine({0, 25.5f, 0}, {100, 25.5f, 0}, red);
}

void Chunk::HandleCleanChunks() { engine::Destroy(gameObject()); }

}  // namespace TBGameplay
