/*
 * Breaks a carried block into its pieces when it meets a block disabler. The trigger handler does
 * not call the inherited one, so the block's layer, the spawner's count and m_canMove stay
 * untouched by it.
 */
#include "game/drop_items/drop_item_block.h"

ENGINE_REGISTER_TYPE(DropItemBlock, "DropItemBlock");

void DropItemBlock::Reflect(engine::TypeBuilder<DropItemBlock>& t) {
    t.Base<ConveyerBeltItem>().Field("m_rigid", &DropItemBlock::m_rigid).Field("m_collider", &DropItemBlock::m_collider);
}

void DropItemBlock::Awake() {
    ConveyerBeltItem::Awake();
    // m_rigid is separate from the inherited m_rigidbody; each can be set in the data, and each
    // falls back to the own body.
    if (!m_rigid) m_rigid = GetComponent<engine::Rigidbody>();
    if (!m_collider) m_collider = GetComponent<engine::Collider>();
}

void DropItemBlock::OnTriggerEnter(engine::Collider* other) {
    engine::SceneObject* o = other ? other->gameObject() : nullptr;
    if (o && o->CompareTag(BLOCK_DISABLER_TAG)) Break();
}

void DropItemBlock::Break() {
    if (engine::Rigidbody* own = m_rigid.get()) {
        own->setIsKinematic(true);
        own->setUseGravity(false);
    }
    if (engine::Collider* own = m_collider.get()) own->setEnabled(false);
    for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) body->setIsKinematic(false);
    m_broken = true;
}
