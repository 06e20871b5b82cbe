#pragma once
// ConveyerBeltItem: something a belt carries (base of the toys, balls, blocks and boxes). While in
// contact with an object tagged "ConveyerBelt" it moves each frame by that belt's velocity
// (position moved directly, not by forces). Contact rules:
//   trigger enter   "ConveyerBelt" tag: nothing | "BlockDisabler" tag: body falls, carriage ends |
//                   "LayerSwitchTrigger" name: layer "DropItem", one live ball less, constraints cleared
//   trigger stay / collision stay "ConveyerBelt": carried by that belt
//   collision enter "ConveyerBelt": that belt becomes the current one
//   trigger exit / collision exit "ConveyerBelt": carriage ends
#include "core/base_behaviour.h"
#include "game/conveyor/conveyer_belt.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/ref.h"

class ConveyerBeltItem : public TBCore::BaseBehaviour {
public:
    static constexpr const char* CONVEYER_BELT_TAG = "ConveyerBelt";
    static constexpr const char* BLOCK_DISABLER_TAG = "BlockDisabler";
    static constexpr const char* LAYER_SWITCH_TRIGGER = "LayerSwitchTrigger";
    static constexpr const char* DROP_ITEM_LAYER = "DropItem";

    void Awake() override;   // m_rigidbody from the own object when not set
    void Update() override;  // carriage
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    bool canMove() const { return m_canMove; }                                         // a belt carries it
    ConveyerBelt* currentConveyerBelt() const { return m_currentConveyerBelt.get(); }  // the belt last touched
    engine::Rigidbody* rigidbody() const { return m_rigidbody.get(); }

    static void Reflect(engine::TypeBuilder<ConveyerBeltItem>& t);

protected:
    static bool IsBelt(const engine::SceneObject* other);
    void TakeBelt(const engine::SceneObject* beltObject);  // becomes the current belt (when it has a belt component)

    engine::Ref<engine::Rigidbody> m_rigidbody;
    bool m_canMove = false;
    engine::Ref<ConveyerBelt> m_currentConveyerBelt;
};
