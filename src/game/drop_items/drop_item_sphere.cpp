/*
 * Registers the ball item; its behaviour all comes from DropItem.
 */
#include "game/drop_items/drop_item_sphere.h"

ENGINE_REGISTER_TYPE(DropItemSphere, "DropItemSphere");
