#pragma once
// DropItem: a toy or ball (tagged "DropItem") that the level counts once it has dropped. Once its
// belt lets it go (a "BlockDisabler" or the "LayerSwitchTrigger") it has
// DroppedObjectsCounter::LOST_AFTER_SECONDS to pass the counter; after that it counts as lost.
#include "game/conveyor/conveyer_belt_item.h"

class DropItem : public ConveyerBeltItem {
public:
    static constexpr const char* DROP_ITEM_TAG = "DropItem";

    bool itemAccountedFor() const { return m_itemAccountedFor; }  // counted as dropped
    void SetItemCounted() { m_itemAccountedFor = true; }
    float releasedAt() const { return m_releasedAt; }  // game time its belt let it go (-1: still held)

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<DropItem>& t);

private:
    bool m_itemAccountedFor = false;
    float m_releasedAt = -1.0f;
};
