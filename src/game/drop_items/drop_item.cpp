#include "game/drop_items/drop_item.h"

ENGINE_REGISTER_TYPE(DropItem, "DropItem");

void DropItem::Reflect(engine::TypeBuilder<DropItem>& t) { t.Base<ConveyerBeltItem>(); }
