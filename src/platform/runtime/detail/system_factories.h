#pragma once
// The registered service factories, in install order (lower order first, then registration order).
#include <vector>

#include "platform/runtime/frame_system.h"

namespace engine {

std::vector<SystemFactory> RegisteredSystemFactories();

}  // namespace engine
