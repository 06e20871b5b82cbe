/*
 * Registers the marker type as "BoxDisabler"; Box looks for the object's name.
 */
#include "game/drop_items/box_disabler.h"

ENGINE_REGISTER_TYPE(BoxDisabler, "BoxDisabler");
