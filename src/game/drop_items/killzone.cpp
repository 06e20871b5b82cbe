#include "game/drop_items/killzone.h"

#include "game/drop_items/drop_item.h"
#include "game/drop_items/dropped_objects_counter.h"
#include "platform/physics/collider.h"
#include "platform/scene/object_api.h"

ENGINE_REGISTER_TYPE(Killzone, "Killzone");

void Killzone::OnTriggerEnter(engine::Collider* other) {
    engine::SceneObject* o = other ? other->gameObject() : nullptr;
    if (!o) return;
    // An item that never passed the counter will not come back: it counts as dropped, so its level can end.
    if (DropItem* item = o->GetComponent<DropItem>(); item && !item->itemAccountedFor() && o->CompareTag(DropItem::DROP_ITEM_TAG))
        if (DroppedObjectsCounter* counter = DroppedObjectsCounter::OfLevel()) counter->CountItem(item);
    engine::Destroy(o);
}
