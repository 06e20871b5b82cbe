#pragma once
// ConveyerBelt: a belt that carries the items resting on it or sitting in its trigger volume by a
// world-space velocity each frame. The object is tagged "ConveyerBelt"; its cogs turn with the speed.
//   { "type": "ConveyerBelt", "m_moveSpeed": [1.5, 0, 0], "m_cogAnimators": ["#cog1"], "m_cogRotSpeedScale": 1 }
#include <vector>

#include <glm/vec3.hpp>

#include "core/base_behaviour.h"
#include "platform/animation/animator.h"
#include "platform/scene/ref.h"

class ConveyerBelt : public TBCore::BaseBehaviour {
public:
    static constexpr float COG_STOP_SPEED = 0.05f;  // at or below this belt speed the cogs stand still

    glm::vec3 GetMoveSpeed() const { return m_moveSpeed; }  // current velocity, world units per second
    void Update() override;                                 // turns the cogs

    static void Reflect(engine::TypeBuilder<ConveyerBelt>& t);

protected:
    void UpdateCogs();  // cog speed = belt speed x m_cogRotSpeedScale, or 0 when nearly still

    glm::vec3 m_moveSpeed{0.0f};
    std::vector<engine::Ref<engine::Animator>> m_cogAnimators;
    float m_cogRotSpeedScale = 1.0f;
};
