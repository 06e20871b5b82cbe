#include "game/conveyor/conveyer_belt_item.h"

#include "game/spawners/ball_spawner.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/scene/project_settings.h"

ENGINE_REGISTER_TYPE(ConveyerBeltItem, "ConveyerBeltItem");

void ConveyerBeltItem::Reflect(engine::TypeBuilder<ConveyerBeltItem>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("m_rigidbody", &ConveyerBeltItem::m_rigidbody);
}

void ConveyerBeltItem::Awake() {
    if (!m_rigidbody) m_rigidbody = GetComponent<engine::Rigidbody>();
}

void ConveyerBeltItem::Update() {
    if (!m_canMove) return;
    const ConveyerBelt* belt = m_currentConveyerBelt.get();
    if (!belt) return;  // the belt is gone, or the object touched carried no belt component
    engine::Transform* t = transform();
    // Only one belt is remembered, so touching two does not add their speeds. A velocity of (1.5,
    // 0, 0) over a 0.02 s frame shifts the item by 0.03.
    t->setPosition(t->position() + belt->GetMoveSpeed() * engine::Time::deltaTime());
}

// Accepts null, which lets the stay and exit handlers pass a missing object straight in.
bool ConveyerBeltItem::IsBelt(const engine::SceneObject* other) { return other && other->CompareTag(CONVEYER_BELT_TAG); }

void ConveyerBeltItem::TakeBelt(const engine::SceneObject* beltObject) {
    // Called for every contact with the belt in every step: the belt it already has is the one
    // that object's lookup would give (components are only ever added after it).
    if (ConveyerBelt* current = m_currentConveyerBelt.get(); current && current->gameObject() == beltObject) return;
    m_currentConveyerBelt = beltObject->GetComponent<ConveyerBelt>();
}

void ConveyerBeltItem::OnTriggerEnter(engine::Collider* other) {
    engine::SceneObject* o = other ? other->gameObject() : nullptr;
    if (!o || IsBelt(o)) return;
    if (o->CompareTag(BLOCK_DISABLER_TAG)) {
        if (engine::Rigidbody* body = m_rigidbody.get()) body->setIsKinematic(false);
        m_canMove = false;
        return;
    }
    if (o->name() == LAYER_SWITCH_TRIGGER) {
        int layer = engine::LayerMask::NameToLayer(DROP_ITEM_LAYER);
        // A missing layer is only logged; the spawner's count and the constraints are still dealt
        // with below.
        if (layer >= 0) gameObject()->setLayer(layer);
        else engine::Log::Error("ConveyerBeltItem on {}: the project has no layer \"{}\"", name(), DROP_ITEM_LAYER);
        if (BallSpawner* spawner = engine::FindObjectOfType<BallSpawner>()) spawner->DecrementSpawnedCounter();
        if (engine::Rigidbody* body = m_rigidbody.get()) body->setConstraints(engine::RigidbodyConstraints::None);
    }
}

void ConveyerBeltItem::OnTriggerStay(engine::Collider* other) {
    engine::SceneObject* o = other ? other->gameObject() : nullptr;
    if (!IsBelt(o)) return;
    TakeBelt(o);
    m_canMove = true;
}

void ConveyerBeltItem::OnTriggerExit(engine::Collider* other) {
    if (IsBelt(other ? other->gameObject() : nullptr)) m_canMove = false;
}

void ConveyerBeltItem::OnCollisionEnter(const engine::Collision& collision) {
    // Only the belt is noted here; movement starts with the first stay contact.
    if (IsBelt(collision.gameObject)) TakeBelt(collision.gameObject);
}

void ConveyerBeltItem::OnCollisionStay(const engine::Collision& collision) {
    if (!IsBelt(collision.gameObject)) return;
    TakeBelt(collision.gameObject);
    m_canMove = true;
}

void ConveyerBeltItem::OnCollisionExit(const engine::Collision& collision) {
    if (IsBelt(collision.gameObject)) m_canMove = false;
}
