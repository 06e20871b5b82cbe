#pragma once
// Copies an object tree with its components' serialised field values (engine internal; see Instantiate).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>

#include "platform/content/load_context.h"
#include "platform/scene/scene_object.h"

namespace engine {

class ObjectCopier {
public:
    // A detached copy (in no scene, nothing has run); references inside the tree point at the copies.
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject* original, CopyContext& ctx);
    // Puts a detached tree under parent (a parent being torn down counts as none) or else in the
    // active scene (a new "Untitled" one when there is none), at the world pose when one is given,
    // and switches it on.
    static SceneObject* Place(std::unique_ptr<SceneObject> tree, Transform* parent, const glm::vec3* position, const glm::quat* rotation);
};

}  // namespace engine
