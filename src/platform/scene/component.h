#pragma once
// Component: a part attached to exactly one scene object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/object.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    SceneObject* gameObject() const { return m_object; }  // the object this is attached to
    Transform* transform() const;                          // the object's transform
    const std::string& tag() const;                        // the object's tag
    bool CompareTag(std::string_view tag) const;
    const std::string& name() const override;              // the object's name
    void setName(std::string name) override;               // renames the object

    template <class T> T* GetComponent() const;                                     // first component of type T (or derived) on the object
    template <class T> std::vector<T*> GetComponents() const;                       // all of them
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;  // self first, then children depth first
    template <class T> T* GetComponentInParent() const;                             // self first, then parents

    bool destroying() const { return m_destroyed; }  // Destroy was called on it: searches no longer find it
    virtual bool IsEnabled() const { return true; }  // behaviours and colliders can be switched off
    bool isActiveAndEnabled() const;                 // object active in hierarchy and component enabled

    // Lifecycle (see SceneObject): Awake once, OnEnable/OnDisable as it switches, OnDestroy once if awoken.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTransformChanged() {}           // this object's transform or a parent's moved (opt in: WantsTransformEvents)
    virtual bool WantsTransformEvents() const { return false; }  // fixed for a component's kind (asked once per component change)

    // What a component is, for the engine's walks over every component of a tree each frame,
    // where a cast per component costs more than the walk.
    enum Role : uint8_t { kRoleBehaviour = 1, kRoleRectTransform = 2, kRoleLayoutGroup = 4, kRoleCanvasGroup = 8, kRoleSelectable = 16 };
    uint8_t roles() const { return m_roles; }

protected:
    uint8_t m_roles = 0;  // set by the constructors of the kinds above

private:
    friend class SceneLink;
    friend class SceneObject;
    friend class World;
    SceneObject* m_object = nullptr;
    bool m_awoken = false;
    bool m_enabledInWorld = false;  // OnEnable ran and OnDisable has not yet
    bool m_destroyed = false;       // OnDestroy ran or is pending removal
};

}  // namespace engine
