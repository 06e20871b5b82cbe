#pragma once
// ObjectList: the owning list of a scene's roots and of an object's children. Its storage comes
// from the engine's recycled blocks, like the objects themselves (see BlockPool).
#include <memory>
#include <vector>

#include "platform/runtime/pool_allocator.h"

namespace engine {

class SceneObject;

using ObjectList = std::vector<std::unique_ptr<SceneObject>, PoolAllocator<std::unique_ptr<SceneObject>>>;

}  // namespace engine
