#pragma once
// SceneObject: a named node of a scene with a transform and an ordered list of components.
// Owned by its parent (or by its scene when it is a root); components are owned by it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_list.h"
#include "platform/scene/object.h"
#include "platform/scene/object_list.h"
#include "platform/scene/transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    static SceneObject* Create(std::string name, Transform* parent = nullptr);  // active, in the active scene or under parent
    static SceneObject* Find(std::string_view name);                          // first active object with that name, or null
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);  // active objects with that tag
    ~SceneObject() override;

    Transform* transform() const { return m_transform; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag), NoteStructureChange(); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer);
    static uint64_t layerVersion() { return s_layerVersion; }  // grows whenever an object's layer changes
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);  // Awake/OnEnable or OnDisable on the subtree as it switches
    Scene* scene() const { return m_scene; }
    bool isTemplate() const;      // part of a loaded resource, never runs

    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const ComponentList& components() const { return m_components; }
    uint64_t componentsVersion() const { return m_componentsVersion; }  // grows when a component is added or removed
    // Grows whenever what a search of the scenes finds may change: an object made, gone, switched
    // on or off, moved, tagged; a component added, removed, enabled or disabled.
    static uint64_t structureVersion() { return s_structureVersion; }

    // Hierarchy storage (the transform's hierarchy calls use these).
    SceneObject* parentObject() const { return m_parent; }
    const ObjectList& children() const { return m_children; }

    bool pendingDestroy() const { return m_pendingDestroy; }  // Destroy was called: it goes at the end of the frame

private:
    inline static uint64_t s_structureVersion = 0;
    inline static uint64_t s_layerVersion = 0;
    friend class Scene;
    friend class SceneLink;
    friend class Transform;
    friend class World;
    explicit SceneObject(std::string name);
    static void NoteStructureChange() { ++s_structureVersion; }
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);  // in no scene: runs nothing yet
    Component* AttachComponent(std::unique_ptr<Component> component);  // adds and runs lifecycle as needed
    void RemoveComponent(Component* component);                        // destroys one component now
    void MoveTo(SceneObject* newParent, Scene* newScene);               // reparent keeping ownership right
    void RefreshActiveState();                                          // recompute activeInHierarchy down the subtree
    void SetSceneRecursive(Scene* scene);
    void AdoptChild(std::unique_ptr<SceneObject> child);               // while building, before it is in a scene
    void ForEachInChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const;

    Transform* m_transform = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    uint64_t m_componentsVersion = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    Scene* m_scene = nullptr;
    SceneObject* m_parent = nullptr;
    ComponentList m_components;
    ObjectList m_children;
    bool m_pendingDestroy = false;  // Destroy was called; removed at the end of the frame
    bool m_tornDown = false;        // being torn down: never active again
};

// ---- templates ----

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInChildren(includeInactive, [&](Component* c) {
        found = dynamic_cast<T*>(c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInChildren(includeInactive, [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return m_object->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return m_object->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const { return m_object->GetComponentInChildren<T>(includeInactive); }
template <class T> T* Component::GetComponentInParent() const { return m_object->GetComponentInParent<T>(); }

}  // namespace engine
