#pragma once
// ComponentList: the owning, ordered list of an object's components (storage from the engine's
// recycled blocks, see BlockPool).
#include <memory>
#include <vector>

#include "platform/runtime/pool_allocator.h"

namespace engine {

class Component;

using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

}  // namespace engine
