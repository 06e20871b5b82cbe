#pragma once
// Instantiate: copies an object tree with its components' field values, in the active scene or under a parent.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <type_traits>

#include "platform/scene/scene_object.h"

namespace engine {

SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr, bool worldPositionStays = false);  // copy under parent (local pose kept)
SceneObject* Instantiate(const SceneObject* original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr);  // copy at a world pose
Component* InstantiateComponent(const Component* original, Transform* parent, const glm::vec3* position, const glm::quat* rotation);

template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr) {  // copies the whole object, returns the copy's T
    return static_cast<T*>(InstantiateComponent(original, parent, nullptr, nullptr));
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent, &position, &rotation));
}

}  // namespace engine
