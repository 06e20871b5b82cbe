/*
 * Turns items entering and leaving the box into score changes on GameManager for as long as
 * m_ballInputTracked holds. Both trigger handlers replace the inherited ones without calling them,
 * while the inherited stay handlers still start the carriage, and a collision exit from a belt
 * still ends it.
 */
#include "game/drop_items/box.h"

#include "game/drop_items/drop_item.h"
#include "game/game_manager.h"
#include "platform/physics/collider.h"

ENGINE_REGISTER_TYPE(Box, "Box");

void Box::Reflect(engine::TypeBuilder<Box>& t) { t.Base<ConveyerBeltItem>().Field("m_ballInputTracked", &Box::m_ballInputTracked); }

void Box::OnTriggerEnter(engine::Collider* other) {
    engine::SceneObject* o = other ? other->gameObject() : nullptr;
    if (!o) return;
    if (o->name() == BOX_DISABLER_NAME) {
        m_ballInputTracked = false;
        return;
    }
    if (o->CompareTag(DropItem::DROP_ITEM_TAG) && m_ballInputTracked)
        if (GameManager* manager = GameManager::Instance()) manager->IncrementScore();
}

void Box::OnTriggerExit(engine::Collider* other) {
    engine::SceneObject* o = other ? other->gameObject() : nullptr;
    if (o && o->CompareTag(DropItem::DROP_ITEM_TAG) && m_ballInputTracked)
        if (GameManager* manager = GameManager::Instance()) manager->DecrementScore();
}
