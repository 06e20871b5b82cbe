/*
 * Registers the shared component base with the engine under "BaseBehaviour".
 */
#include "core/base_behaviour.h"

#include "platform/content/type_registry.h"

ENGINE_REGISTER_TYPE(TBCore::BaseBehaviour, "BaseBehaviour");
