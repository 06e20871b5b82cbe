#pragma once
// DropItemSphere: the ball item (released by the ball spawner's gate).
#include "game/drop_items/drop_item.h"

class DropItemSphere : public DropItem {
public:
    static void Reflect(engine::TypeBuilder<DropItemSphere>& t) { t.Base<DropItem>(); }
};
