#include "game/drop_items/dropped_objects_counter.h"

#include "game/drop_items/drop_item.h"
#include "game/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER_TYPE(DroppedObjectsCounter, "DroppedObjectsCounter");

void DroppedObjectsCounter::Reflect(engine::TypeBuilder<DroppedObjectsCounter>& t) { t.Base<TBCore::BaseBehaviour>(); }

void DroppedObjectsCounter::OnTriggerEnter(engine::Collider* other) {
    engine::SceneObject* o = other ? other->gameObject() : nullptr;
    if (!o || !o->CompareTag(DropItem::DROP_ITEM_TAG)) return;
    if (DropItem* item = o->GetComponent<DropItem>(); item && !item->itemAccountedFor()) {
        item->SetItemCounted();
        m_counter++;
    }
    GameManager* manager = GameManager::Instance();
    const LevelSettingsSO* settings = manager ? manager->GetLevelSettings() : nullptr;
    if (!settings) {
        if (!m_reportedNoSettings) engine::Log::Error("DroppedObjectsCounter on {}: no level settings, the level cannot end", name());
        m_reportedNoSettings = true;
        return;
    }
    if (m_counter >= settings->numItemsToSpawn) manager->CompleteLevel();
}
