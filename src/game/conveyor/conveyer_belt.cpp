/*
 * Drives the belt's cogs from its velocity and moves no items itself: carried items read the
 * velocity through GetMoveSpeed and move themselves.
 */
#include "game/conveyor/conveyer_belt.h"

#include <glm/geometric.hpp>

ENGINE_REGISTER_TYPE(ConveyerBelt, "ConveyerBelt");

void ConveyerBelt::Reflect(engine::TypeBuilder<ConveyerBelt>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_moveSpeed", &ConveyerBelt::m_moveSpeed, engine::FieldRange::Speed())
        .Field("m_cogAnimators", &ConveyerBelt::m_cogAnimators)
        .Field("m_cogRotSpeedScale", &ConveyerBelt::m_cogRotSpeedScale, engine::FieldRange::Speed());
}

void ConveyerBelt::Update() { UpdateCogs(); }

void ConveyerBelt::UpdateCogs() {
    float speed = glm::length(m_moveSpeed);
    // A velocity of (1.5, 0, 0) with scale 2 gives 3.0; the length has no sign, so reversing the
    // belt leaves the cog speed unchanged.
    float cogSpeed = speed > COG_STOP_SPEED ? speed * m_cogRotSpeedScale : 0.0f;
    for (const auto& cog : m_cogAnimators)
        if (engine::Animator* animator = cog.get()) animator->setSpeed(cogSpeed);
}
