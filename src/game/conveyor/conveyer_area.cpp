/*
 * Registers the belt region marker under the name "ConveyerArea"; nothing else happens here.
 */
#include "game/conveyor/conveyer_area.h"

ENGINE_REGISTER_TYPE(ConveyerArea, "ConveyerArea");
