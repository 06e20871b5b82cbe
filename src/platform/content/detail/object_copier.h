#pragma once
// Copies an object tree with its components' serialised field values (engine internal; see Instantiate).
#include <memory>

#include "platform/content/load_context.h"
#include "platform/scene/scene_object.h"

namespace engine {

class ObjectCopier {
public:
    // A detached copy (in no scene, nothing has run); references inside the tree point at the copies.
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject* original, CopyContext& ctx);
};

}  // namespace engine
