/*
 * Counts finished items and asks GameManager to complete the level once the count reaches the
 * target. Items arrive through the trigger, through CountItem when lost or destroyed, or through
 * CountUnmade when never created. The accounted flag sits on the item itself, so whichever of the
 * trigger and CountItem sees it first adds it, and the other adds nothing.
 */
#include "game/drop_items/dropped_objects_counter.h"

#include "game/drop_items/drop_item.h"
#include "game/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"

ENGINE_REGISTER_TYPE(DroppedObjectsCounter, "DroppedObjectsCounter");

void DroppedObjectsCounter::Reflect(engine::TypeBuilder<DroppedObjectsCounter>& t) { t.Base<TBCore::BaseBehaviour>(); }

void DroppedObjectsCounter::OnTriggerEnter(engine::Collider* other) {
    engine::SceneObject* o = other ? other->gameObject() : nullptr;
    if (!o || !o->CompareTag(DropItem::DROP_ITEM_TAG)) return;
    // The flag also keeps an item with several colliders, which can enter more than once, at a
    // single count.
    if (DropItem* item = o->GetComponent<DropItem>(); item && !item->itemAccountedFor()) {
        item->SetItemCounted();
        m_counter++;
    }
    TestLevelEnd();
}

DroppedObjectsCounter* DroppedObjectsCounter::OfLevel() { return engine::FindObjectOfType<DroppedObjectsCounter>(); }

void DroppedObjectsCounter::CountItem(DropItem* item) {
    if (!item || item->itemAccountedFor()) return;
    item->SetItemCounted();
    m_counter++;
    TestLevelEnd();
}

void DroppedObjectsCounter::CountUnmade(int items) {
    if (items <= 0) return;
    // There is no item object to flag, so the number is added directly: with a target of 10 and 3
    // unmade, seven real items end the level.
    m_counter += items;
    m_testPending = true;  // spawners report while the level starts: end it once it runs
}

void DroppedObjectsCounter::Update() {
    if (!m_checkedItemCount) {
        // A level with no items to make (its count refused by the loader keeps 0) would wait for
        // ever: it ends in its first frame, with the score it has.
        m_checkedItemCount = true;
        GameManager* manager = GameManager::Instance();
        const LevelSettingsSO* settings = manager ? manager->GetLevelSettings() : nullptr;
        if (settings && settings->numItemsToSpawn <= 0) {
            engine::Log::Error("DroppedObjectsCounter on {}: the level has no items to spawn; it ends at once", name());
            m_testPending = true;
        }
    }
    if (!m_testPending) return;
    m_testPending = false;
    TestLevelEnd();
}

void DroppedObjectsCounter::TestLevelEnd() {
    GameManager* manager = GameManager::Instance();
    const LevelSettingsSO* settings = manager ? manager->GetLevelSettings() : nullptr;
    if (!settings) {
        // The test repeats with later entries, so the flag limits this message to one per counter.
        if (!m_reportedNoSettings) engine::Log::Error("DroppedObjectsCounter on {}: no level settings, the level cannot end", name());
        m_reportedNoSettings = true;
        return;
    }
    if (m_counter >= settings->numItemsToSpawn) manager->CompleteLevel();
}
