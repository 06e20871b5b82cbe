#pragma once
// DropItemBlock: a block carried whole on the belt that comes apart at a "BlockDisabler" trigger:
// its own body turns kinematic without gravity and its collider switches off, then every body on
// it and below it turns non-kinematic, so the pieces (child objects with their own bodies) fall.
// It keeps the other contact rules of a carried item (it rides on until its belt contact ends).
#include "game/conveyor/conveyer_belt_item.h"
#include "platform/physics/collider.h"

class DropItemBlock : public ConveyerBeltItem {
public:
    void Awake() override;  // m_rigid and m_collider from the own object when not set
    void OnTriggerEnter(engine::Collider* other) override;

    bool broken() const { return m_broken; }  // has come apart
    static void Reflect(engine::TypeBuilder<DropItemBlock>& t);

private:
    void Break();

    engine::Ref<engine::Rigidbody> m_rigid;
    engine::Ref<engine::Collider> m_collider;
    bool m_broken = false;
};
