/*
 * Builds one line per POSITION movement on the same object, a single time in Start; nothing here
 * updates the lines, so later changes to a movement's ends do not move them.
 */
#include "gameplay_kit/motion/pattern_drawer.h"

#include <vector>

#include "gameplay_kit/motion/pattern_movement.h"
#include "platform/content/instantiate.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/object_api.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(PatternDrawer, "PatternDrawer");

void PatternDrawer::Reflect(engine::TypeBuilder<PatternDrawer>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_lineRenderPrefab", &PatternDrawer::m_lineRenderPrefab)
        .Field("m_lineMat", &PatternDrawer::m_lineMat)
        .Field("m_lineCurve", &PatternDrawer::m_lineCurve);
}

void PatternDrawer::Start() {
    for (PatternMovement* movement : GetComponents<PatternMovement>()) {
        // The other types use the two values as angles or scales, or not at all, so they give no
        // path.
        if (movement->PatternType() != PatternMovement::TYPE::POSITION) continue;
        // Two points suffice: Interpolated clamps the eased factor to 0..1, so the movement stays
        // on this segment, reversed or not.
        const std::vector<glm::vec3> path{movement->Initial(), movement->End()};
        if (const engine::SceneObject* prefab = m_lineRenderPrefab.get()) {
            // A null copy falls through to the hand-built line below.
            if (engine::SceneObject* copy = engine::Instantiate(prefab, transform())) {
                // Any copy ends this pass, even one without a LineRenderer; m_lineMat and
                // m_lineCurve are not applied to it.
                if (auto* line = copy->GetComponent<engine::LineRenderer>()) line->SetPositions(path);
                continue;
            }
        }
        engine::SceneObject* holder = engine::SceneObject::Create("LineRender", transform());
        auto* line = holder->AddComponent<engine::LineRenderer>();
        line->SetPositions(path);
        if (engine::Material* material = m_lineMat.get()) line->setMaterial(material);
        line->setWidthCurve(m_lineCurve);
    }
}

}  // namespace TBGameplay
