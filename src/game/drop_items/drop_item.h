#pragma once
// DropItem: a toy or ball (tagged "DropItem") that the level counts once it has dropped.
#include "game/conveyor/conveyer_belt_item.h"

class DropItem : public ConveyerBeltItem {
public:
    static constexpr const char* DROP_ITEM_TAG = "DropItem";

    bool itemAccountedFor() const { return m_itemAccountedFor; }  // counted as dropped
    void SetItemCounted() { m_itemAccountedFor = true; }

    static void Reflect(engine::TypeBuilder<DropItem>& t);

private:
    bool m_itemAccountedFor = false;
};
