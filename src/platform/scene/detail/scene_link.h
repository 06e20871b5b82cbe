#pragma once
// SceneLink: reaches the bookkeeping the engine keeps on scene objects, components and scenes
// (the content loader, the copier, the object calls and the services that need it).
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace engine {

class SceneLink {
public:
    // Building trees: a detached object runs nothing until its root is placed and switched on.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name) { return SceneObject::CreateDetached(std::move(name)); }
    static Component* AttachComponent(SceneObject* o, std::unique_ptr<Component> c) { return o->AttachComponent(std::move(c)); }
    static void AdoptChild(SceneObject* parent, std::unique_ptr<SceneObject> child) { parent->AdoptChild(std::move(child)); }
    static void SetScene(SceneObject* root, Scene* scene) { root->SetSceneRecursive(scene); }  // the whole subtree
    static void RefreshActiveState(SceneObject* o) { o->RefreshActiveState(); }             // Awake / OnEnable / OnDisable as it switches
    static void MoveTo(SceneObject* o, SceneObject* newParent, Scene* newScene) { o->MoveTo(newParent, newScene); }
    static ObjectList& Roots(Scene* scene) { return scene->roots(); }
    static void MarkChanged(Transform* t) { t->MarkChanged(); }  // a placed tree counts as moved

    static bool TornDown(const SceneObject* o) { return o->m_tornDown; }          // being destroyed: never active again
    static bool EnabledInWorld(const Component* c) { return c->m_enabledInWorld; }  // OnEnable ran, OnDisable has not yet
};

}  // namespace engine
