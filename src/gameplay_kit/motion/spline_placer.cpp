/*
 * Places copies of a prefab along a spline, once, in Start. After the spline, prefab and density
 * checks, a single loop walks t from 0 in steps of 1 / density, creates a copy at each point and,
 * if asked, turns it along the curve. The copies are not kept in a list here.
 */
#include "gameplay_kit/motion/spline_placer.h"

#include "gameplay_kit/motion/direction_axis.h"
#include "platform/content/field_codec.h"
#include "platform/content/instantiate.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(SplinePlacer, "SplinePlacer");

void SplinePlacer::Reflect(engine::TypeBuilder<SplinePlacer>& t) {
    // The numbers must match DirectionVector, because Start passes the enum's value as an int to
    // DirectionAxis.
    engine::RegisterEnumNames(typeid(DirectionVector), {{"UP", 0}, {"DOWN", 1}, {"FORWARD", 2}, {"BACKWARD", 3}, {"LEFT", 4}, {"RIGHT", 5}});
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_spline", &SplinePlacer::m_spline)
        .Field("m_density", &SplinePlacer::m_density)
        .Field("m_objectToSpawn", &SplinePlacer::m_objectToSpawn)
        .Field("m_faceDirection", &SplinePlacer::m_faceDirection)
        .Field("m_rotationDirection", &SplinePlacer::m_rotationDirection);
}

// Each copy aims along the curve from its own point: the target is the copy's position plus the
// spline's velocity there, with the placer's chosen axis as up.
void SplinePlacer::Start() {
    const Spline* spline = m_spline.get();
    if (!spline) {
        engine::Log::Error("SplinePlacer on {}: Spline is null", name());
        return;
    }
    const engine::SceneObject* prefab = m_objectToSpawn.get();
    if (!prefab) {
        engine::Log::Error("SplinePlacer on {}: Object to spawn on spline is null", name());
        return;
    }
    float density = m_density;
    // Written as a negated test so that a NaN density also stops here, as zero and negative ones
    // do, before the division.
    if (!(density > 0.0f)) return;
    if (density > static_cast<float>(MAX_COPIES)) {
        engine::Log::Warning("SplinePlacer on {}: density {} cut to {}", name(), density, MAX_COPIES);
        density = static_cast<float>(MAX_COPIES);
    }
    float step = 1.0f / density;
    float t = 0.0f;
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    for (int k = 1;; ++k) {
        glm::vec3 point = spline->GetPoint(t);
        engine::SceneObject* copy = engine::Instantiate(prefab, point, identity, transform());
        // A failed copy only skips the turning; t still advances, so later copies keep their
        // places.
        if (copy && m_faceDirection) {
            glm::vec3 up = DirectionAxis(*transform(), static_cast<int>(m_rotationDirection));
            copy->transform()->LookAt(point + spline->GetVelocity(t), up);
        }
        t += step;
        // Tested after placing, so any positive density gives at least one copy. With 2.5, copies
        // land at t = 0, 0.4 and 0.8, then 2.5 > 3 fails.
        if (!(density > static_cast<float>(k))) break;
    }
}

}  // namespace TBGameplay
