#pragma once
// SplinePlacer: when the scene starts, fills a Spline with ceil(m_density) copies of
// m_objectToSpawn at t = 0, 1/m_density, 2/m_density, ... (the end t = 1 gets none), as children
// of the placer at the spline's points taken as world positions; with m_faceDirection each copy
// turns its forward along the curve, with the placer's axis m_rotationDirection as up.
//   { "type": "SplinePlacer", "m_spline": "#rail", "m_density": 6, "m_objectToSpawn": "res:Prefabs/Motion/Post",
//     "m_faceDirection": true, "m_rotationDirection": "UP" }
#include "core/base_behaviour.h"
#include "gameplay_kit/motion/spline.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBGameplay {

class SplinePlacer : public TBCore::BaseBehaviour {
public:
    enum class DirectionVector { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };
    static constexpr int MAX_COPIES = 10000;  // a density above this (or not a number) is cut to it

    void Start() override;

    static void Reflect(engine::TypeBuilder<SplinePlacer>& t);

private:
    engine::Ref<Spline> m_spline;
    float m_density = 3.0f;
    engine::Ref<engine::SceneObject> m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;
};

}  // namespace TBGameplay
