#pragma once
// SplineDrawer: shows a Spline as a polyline of floor(m_accuracy) + 1 samples at t = 0, 1/m_accuracy,
// ... through a line renderer: a copy of m_lineRenderPrefab (keeping its material and width), or a
// new child "LineRender" with m_lineMat and the width curve m_lineCurve. Built when the scene
// starts; rebuilt every physics step with m_updateInRealtime.
//   { "type": "SplineDrawer", "m_spline": "#track", "m_accuracy": 100, "m_updateInRealtime": true }
#include <vector>

#include <glm/vec3.hpp>

#include "core/base_behaviour.h"
#include "gameplay_kit/motion/spline.h"
#include "platform/animation/animation_curve.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBGameplay {

class SplineDrawer : public TBCore::BaseBehaviour {
public:
    static constexpr int MAX_SEGMENTS = 100000;  // an accuracy above this (or not a number) is cut to it

    void Start() override;        // makes the line ("Spline is null" without a spline)
    void FixedUpdate() override;  // rebuilds it when updating in real time

    engine::LineRenderer* LineRender() const { return m_lr.get(); }
    static std::vector<glm::vec3> Samples(const Spline& spline, float accuracy);  // the polyline's points

    static void Reflect(engine::TypeBuilder<SplineDrawer>& t);

private:
    void AddPointsSpline();

    bool m_updateInRealtime = false;
    engine::Ref<Spline> m_spline;
    engine::Ref<engine::SceneObject> m_lineRenderPrefab;
    engine::Ref<engine::Material> m_lineMat;
    engine::AnimationCurve m_lineCurve;
    float m_accuracy = 100.0f;
    engine::Ref<engine::LineRenderer> m_lr;
};

}  // namespace TBGameplay
