/*
 * Turns a spline into a drawn polyline. Start takes a line renderer from a prefab copy or from a
 * child object it makes, and keeps it in m_lr; AddPointsSpline then samples the spline and hands
 * over the points. FixedUpdate repeats only that sampling step, so it does nothing until Start has
 * set m_lr.
 */
#include "gameplay_kit/motion/spline_drawer.h"

#include <cmath>

#include "platform/content/instantiate.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(SplineDrawer, "SplineDrawer");

void SplineDrawer::Reflect(engine::TypeBuilder<SplineDrawer>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_updateInRealtime", &SplineDrawer::m_updateInRealtime)
        .Field("m_spline", &SplineDrawer::m_spline)
        .Field("m_lineRenderPrefab", &SplineDrawer::m_lineRenderPrefab)
        .Field("m_lineMat", &SplineDrawer::m_lineMat)
        .Field("m_lineCurve", &SplineDrawer::m_lineCurve)
        .Field("m_accuracy", &SplineDrawer::m_accuracy);
}

void SplineDrawer::Start() {
    if (!m_spline) {
        engine::Log::Error("SplineDrawer on {}: Spline is null", name());
        return;
    }
    if (const engine::SceneObject* prefab = m_lineRenderPrefab.get()) {
        // Once a copy exists this path ends, even if the copy has no LineRenderer: m_lr then stays
        // empty and no points are set. A missing prefab or a failed copy falls through to the
        // child built below.
        if (engine::SceneObject* copy = engine::Instantiate(prefab, transform())) {
            m_lr = copy->GetComponent<engine::LineRenderer>();
            if (m_lr) AddPointsSpline();
            return;
        }
    }
    engine::SceneObject* holder = engine::SceneObject::Create("LineRender", transform());
    m_lr = holder->AddComponent<engine::LineRenderer>();
    AddPointsSpline();
    if (engine::Material* material = m_lineMat.get()) m_lr->setMaterial(material);
    m_lr->setWidthCurve(m_lineCurve);
}

void SplineDrawer::FixedUpdate() {
    if (m_updateInRealtime && m_spline && m_lr) AddPointsSpline();
}

void SplineDrawer::AddPointsSpline() {
    if (engine::LineRenderer* line = m_lr.get())
        if (const Spline* spline = m_spline.get()) line->SetPositions(Samples(*spline, m_accuracy));
}

// t is accumulated by repeated addition of 1 / accuracy, as many times as whole segments fit,
// so a whole-number accuracy ends at (about) t = 1 and 2.5 gives t = 0, 0.4, 0.8.
std::vector<glm::vec3> SplineDrawer::Samples(const Spline& spline, float accuracy) {
    std::vector<glm::vec3> points;
    if (!(accuracy >= 0.0f)) return points;  // negative (or not a number): no points
    // Infinity is cut here too, which bounds the reserve and the loop to 100001 points.
    if (accuracy > static_cast<float>(MAX_SEGMENTS)) accuracy = static_cast<float>(MAX_SEGMENTS);
    float step = 1.0f / accuracy;
    float t = 0.0f;
    points.reserve(static_cast<size_t>(accuracy) + 1);
    // Accuracy 0 makes step infinite, yet gives one point: t = 0 is pushed, then k = 2 tests 1 <=
    // 0 and stops before the infinite t is used.
    for (int k = 1; static_cast<float>(k - 1) <= accuracy; ++k) {
        points.push_back(spline.GetPoint(t));
        t += step;
    }
    return points;
}

}  // namespace TBGameplay
