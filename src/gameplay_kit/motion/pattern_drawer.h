#pragma once
// PatternDrawer: when the scene starts, draws the straight path (m_initial to m_end) of every
// POSITION movement of its object as a two-point line: a copy of m_lineRenderPrefab when one is
// set, else a new child "LineRender" with m_lineMat and the width curve m_lineCurve.
//   { "type": "PatternDrawer", "m_lineRenderPrefab": "res:Prefabs/Motion/PathLine" }
#include "core/base_behaviour.h"
#include "platform/animation/animation_curve.h"
#include "platform/render/material.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBGameplay {

class PatternDrawer : public TBCore::BaseBehaviour {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<PatternDrawer>& t);

private:
    engine::Ref<engine::SceneObject> m_lineRenderPrefab;
    engine::Ref<engine::Material> m_lineMat;
    engine::AnimationCurve m_lineCurve;
};

}  // namespace TBGameplay
