/*
 * Registers CoroutineHelper with the engine's type system under its class name.
 */
#include "core/facade/coroutine_helper.h"

ENGINE_REGISTER_TYPE(TBCore::CoroutineHelper, "CoroutineHelper");
