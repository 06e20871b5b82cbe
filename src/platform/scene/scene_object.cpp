/*
 * Builds and edits the object tree. An object is owned by its parent's child list or, for a root,
 * by its scene's root list; m_parent and m_scene only point back. Activity flows downwards:
 * RefreshActiveState works out the new state, compares it with the stored one and has World run
 * the hooks. Those hooks may change components or activity in mid-loop, which is why such loops go
 * by index and check the state again.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/detail/world.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene.h"

namespace engine {

// The Transform is put in directly, not through AttachComponent, so it is the first component and
// World is not told of it.
SceneObject::SceneObject(std::string name) {
    NoteStructureChange();
    Object::setName(std::move(name));
    auto t = std::make_unique<Transform>();
    t->m_object = this;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

// Popping from the back destroys the Transform, which the constructor added first, after the
// components added later.
SceneObject::~SceneObject() {
    NoteStructureChange();
    // Children first, then components in reverse order; handles read null from here on.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
    ReleaseHandle();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* o = owned.get();
    if (parent) {
        SceneObject* p = parent->gameObject();
        o->m_parent = p;
        o->m_scene = p->m_scene;
        p->m_children.push_back(std::move(owned));
    } else {
        Scene* scene = World::Get().activeScene();
        if (!scene) scene = World::Get().CreateScene("Untitled");
        o->m_scene = scene;
        scene->roots().push_back(std::move(owned));
    }
    // Parent and scene must be set by now, as the active state is worked out from them.
    o->RefreshActiveState();
    return o;
}

// The caller owns the result. It has no parent or scene, and RefreshActiveState is left to whoever
// places it.
std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject* SceneObject::Find(std::string_view name) {
    // For "Arena/Gate/Lock" the walk looks for a root named Arena, then that root's Transform is
    // asked for "Gate/Lock". Only the first active root of that name is tried.
    if (name.find('/') != std::string_view::npos) {
        std::string_view first = name.substr(0, name.find('/'));
        SceneObject* root = nullptr;
        ForEachSceneObject(false, [&](SceneObject* o) {
            if (!o->m_parent && o->name() == first) root = o;
            return root != nullptr;
        });
        if (!root) return nullptr;
        Transform* t = root->transform()->Find(name.substr(first.size() + 1));
        // The walk vouched for the root alone, so the object found below it is checked for
        // activity too.
        return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
    }
    SceneObject* found = nullptr;
    ForEachSceneObject(false, [&](SceneObject* o) {
        if (o->name() == name) found = o;
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    ForEachSceneObject(false, [&](SceneObject* o) {
        if (o->m_tag == tag) out.push_back(o);
        return false;
    });
    return out;
}

void SceneObject::setLayer(int layer) {
    // Out-of-range numbers are pulled to the nearest end, so 40 becomes 31. The version below
    // rises only when the layer really changes.
    layer = std::clamp(layer, 0, 31);
    if (layer == m_layer) return;
    m_layer = layer;
    ++s_layerVersion;
}

bool SceneObject::isTemplate() const { return m_scene && m_scene->kind() == Scene::Kind::Templates; }

// Under an inactive parent this only stores the flag: the state in the hierarchy stays false, so
// no hooks run until the parent becomes active.
void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveState();
}

void SceneObject::RefreshActiveState() {
    // A root has its scene in place of a parent. It counts as inactive in the templates scene, in
    // an unloaded scene or with no scene at all.
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy
                                 : (m_scene && m_scene->kind() != Scene::Kind::Templates && m_scene->isLoaded());
    bool now = m_activeSelf && parentActive && !m_tornDown;
    if (now != m_activeInHierarchy) {
        // Stored before the hooks run, so that a hook calling SetActive is compared with the new
        // state. If the first component's OnEnable switches the object off, the nested call
        // deactivates the components and refreshes the children, and this loop then stops.
        m_activeInHierarchy = now;
        NoteStructureChange();
        World& world = World::Get();
        // Index loop: a hook may add components.
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (c->m_destroyed) continue;
            if (now) {
                if (!m_activeInHierarchy) break;  // a hook switched the object off again
                world.Activate(c);
            } else {
                world.Deactivate(c);
            }
        }
        if (m_activeInHierarchy != now) return;  // a hook changed it; that call refreshed the children
    }
    // Reached even when this object's own state did not change, so children whose stored state is
    // out of date are still brought into line.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshActiveState();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    NoteStructureChange();
    m_scene = scene;
    for (auto& c : m_children) c->SetSceneRecursive(scene);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_object = this;
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    NoteStructureChange();
    World::Get().OnComponentAttached(c);
    // On an inactive object the component waits; RefreshActiveState activates it together with the
    // others later.
    if (m_activeInHierarchy) World::Get().Activate(c);
    return c;
}

void SceneObject::RemoveComponent(Component* component) {
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != m_components.end()) m_components.erase(it);
    ++m_componentsVersion;
    NoteStructureChange();
}

// Between the two lists the local pointer owns the object and keeps it alive. A new parent takes
// precedence over newScene. newParent must lie outside this object's own subtree, or the subtree
// would end up owning itself. Active state is not worked out again here.
void SceneObject::MoveTo(SceneObject* newParent, Scene* newScene) {
    NoteStructureChange();
    std::unique_ptr<SceneObject> self;
    auto take = [&](ObjectList& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    // Kept because m_parent is overwritten before the old parent is notified.
    SceneObject* oldParent = m_parent;
    if (m_parent) take(m_parent->m_children);
    else if (m_scene) take(m_scene->roots());
    if (!self) return;  // not owned by a hierarchy (being built)
    m_parent = newParent;
    if (newParent) newParent->m_children.push_back(std::move(self));
    else if (newScene) newScene->roots().push_back(std::move(self));
    SetSceneRecursive(newParent ? newParent->m_scene : newScene);
    auto notify = [](SceneObject* o) {
        if (!o || !o->m_activeInHierarchy) return;
        for (size_t i = 0; i < o->m_components.size(); ++i)
            if (auto* b = Behaviour::Of(o->m_components[i].get()); b && b->isActiveAndEnabled())
                b->OnTransformChildrenChanged();
    };
    notify(oldParent);
    // A move under the same parent puts the object last among its siblings and notifies that
    // parent once.
    if (newParent != oldParent) notify(newParent);
}

// Takes ownership and passes this object's scene down the child's subtree, but neither refreshes
// its active state nor notifies behaviours.
void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    child->m_parent = this;
    child->SetSceneRecursive(m_scene);
    m_children.push_back(std::move(child));
}

void SceneObject::ForEachInChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const {
    // Templates are never active in the hierarchy, so without the exception a search inside one
    // would find nothing.
    if (!includeInactive && !m_activeInHierarchy && !isTemplate()) return;
    for (const auto& c : m_components)
        if (!c->m_destroyed && visit(c.get())) return;
    for (const auto& child : m_children) {
        bool stop = false;
        // A true result ends only the child's own walk, so the wrapper records it in stop. Each
        // level above does the same, which carries the stop up to the first caller.
        child->ForEachInChildren(includeInactive, [&](Component* c) { return stop = visit(c); });
        if (stop) return;
    }
}

}  // namespace engine
