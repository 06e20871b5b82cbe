/*
 * Registers the marker type for items that stay where they are.
 */
#include "game/drop_items/static_drop_item.h"

ENGINE_REGISTER_TYPE(StaticDropItem, "StaticDropItem");
