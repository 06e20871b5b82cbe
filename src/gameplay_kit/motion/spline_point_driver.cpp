/*
 * Moves one control point of a spline to this object's position in every LateUpdate, converting
 * the position to the space SetControlPoint expects.
 */
#include "gameplay_kit/motion/spline_point_driver.h"

#include "platform/runtime/log.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(SplinePointDriver, "SplinePointDriver");

void SplinePointDriver::Reflect(engine::TypeBuilder<SplinePointDriver>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_spline", &SplinePointDriver::m_spline)
        .Field("m_index", &SplinePointDriver::m_index);
}

void SplinePointDriver::LateUpdate() {
    Spline* spline = m_spline.get();
    if (!spline || m_index < 0 || m_index >= spline->ControlPointCount()) {
        // m_reported is never cleared, so a missing spline or bad index logs one error instead of
        // one per frame.
        if (!m_reported) engine::Log::Error("SplinePointDriver on {}: no spline point {} to drive", name(), m_index);
        m_reported = true;
        return;
    }
    glm::vec3 world = transform()->position();
    spline->SetControlPoint(m_index, spline->IsInWorldSpace() ? world : spline->transform()->InverseTransformPoint(world));
}

}  // namespace TBGameplay
