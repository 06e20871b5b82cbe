/*
 * Adds a release clock to a carried item: the trigger handler stamps the time of release, and
 * Update hands an overdue, uncounted item to the level's counter.
 */
#include "game/drop_items/drop_item.h"

#include "game/drop_items/dropped_objects_counter.h"
#include "platform/physics/collider.h"
#include "platform/runtime/time.h"

ENGINE_REGISTER_TYPE(DropItem, "DropItem");

void DropItem::Reflect(engine::TypeBuilder<DropItem>& t) { t.Base<ConveyerBeltItem>(); }

void DropItem::OnTriggerEnter(engine::Collider* other) {
    ConveyerBeltItem::OnTriggerEnter(other);
    const engine::SceneObject* o = other ? other->gameObject() : nullptr;
    // The first release stands. An item let go at 5 s and switched at 7 s is written off after 15
    // s, not 17.
    if (!o || m_releasedAt >= 0.0f) return;
    if (o->CompareTag(BLOCK_DISABLER_TAG) || o->name() == LAYER_SWITCH_TRIGGER) m_releasedAt = engine::Time::time();
}

void DropItem::Update() {
    ConveyerBeltItem::Update();
    if (m_itemAccountedFor || m_releasedAt < 0.0f) return;
    // Stuck somewhere after its release (on a ledge, between boxes): written off so the level ends.
    if (engine::Time::time() - m_releasedAt > DroppedObjectsCounter::LOST_AFTER_SECONDS)
        if (DroppedObjectsCounter* counter = DroppedObjectsCounter::OfLevel()) counter->CountItem(this);
}
