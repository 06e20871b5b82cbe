#pragma once
// World: the engine's object bookkeeping (scenes, behaviour order, pending starts, deferred work).
// Engine internal: game code uses SceneObject, SceneManager and the object calls instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/runtime/detail/routine_scheduler.h"
#include "platform/scene/data_asset.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"

namespace engine {

class Behaviour;
class Component;
class Object;
class SceneObject;

class World {
public:
    World();
    ~World();
    static World& Get();  // the current engine's world

    // Scenes.
    Scene* CreateScene(const std::string& name);  // new empty loaded scene
    Scene* activeScene() const { return m_active; }
    void setActiveScene(Scene* s) { m_active = s; }
    Scene* survivors() { return m_survivors.get(); }
    Scene* templates() { return m_templates.get(); }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_scenes; }
    Scene* FindScene(std::string_view name) const;
    void RequestSceneLoad(std::string name, LoadSceneMode mode);
    void RequestSceneUnload(std::string name);
    bool LoadSceneNow(const std::string& name, LoadSceneMode mode);
    // Builds a scene file's objects into a scene (the content loader installs itself at start-up).
    using SceneFileLoader = bool (*)(const std::string& file, Scene* into);
    static bool InstallSceneFileLoader(SceneFileLoader loader);  // returns true (for a static initialiser)

    // Lifecycle.
    void OnComponentAttached(Component* c);
    void Activate(Component* c);        // Awake if needed, OnEnable if enabled
    void Deactivate(Component* c);      // OnDisable if it ran OnEnable, stops routines
    void EnableChanged(Component* c);   // enabled flag switched
    void RunPendingStarts();
    void ForEachBehaviour(const std::function<void(Behaviour*)>& visit);  // started, active and enabled; creation order
    void ForEachBehaviour(uint8_t hook, void (*visit)(Behaviour*));  // those of them with that Behaviour::Hook
    void ForEachActiveBehaviour(const std::function<void(Behaviour*)>& visit);  // active and enabled, started or not

    // Destruction.
    void Destroy(Object* o, float delay = 0.0f);
    void DestroyImmediate(Object* o);
    void FlushEndOfFrame();   // deferred destroys, then scene loads and unloads
    void DestroyAll();        // engine shutdown
    bool inEndOfFrame() const { return m_inEndOfFrame; }

    // Routines of this engine's behaviours.
    RoutineScheduler& routines() { return m_routines; }

    // Loaded resources of this engine (see Resources).
    struct ResourceCache {
        std::unordered_map<std::string, SceneObject*> templates;
        std::unordered_map<std::string, DataAsset*> assets;
        std::unordered_set<std::string> loading;
        std::unordered_map<std::string, std::string> failed;  // path ("asset:" before data assets) -> why it could not be loaded
        std::vector<std::unique_ptr<DataAsset>> ownedAssets;
    };
    ResourceCache& resources() { return m_resources; }

private:
    void DestroyObjectNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    void RunDestroyHooks(SceneObject* o);
    void Unregister(Behaviour* b);
    void CompactBehaviours();
    void RebuildHookLists();
    void ResumeHooks(Behaviour* b);  // back into the hook lists that left it out while inactive
    void ProcessTimedDestroys();

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_survivors;
    std::unique_ptr<Scene> m_templates;
    Scene* m_active = nullptr;

    std::vector<Behaviour*> m_behaviours;   // creation order; null where removed
    bool m_behavioursHoles = false;
    // Per hook (Update, LateUpdate, FixedUpdate): the slots of m_behaviours that may have it, in
    // slot order. A walk drops the behaviours it finds removed, leaving the hook to the base, or
    // on an inactive object (Activate puts those back); a new one is appended; compaction rebuilds.
    struct HookList {
        std::vector<uint32_t> slots;
        int walking = 0;   // walks of this list in progress (a hook may start another frame's walk)
        bool dropped = false;
    };
    HookList m_hookLists[3];
    std::vector<Ref<Behaviour>> m_pendingStart;
    std::vector<Ref<Behaviour>> m_startBatch;  // the round being started (kept for its storage)
    std::vector<std::shared_ptr<ObjectHandle>> m_pendingDestroy;
    std::vector<std::shared_ptr<ObjectHandle>> m_destroyBatch;  // the round being destroyed (kept for its storage)
    struct TimedDestroy { std::shared_ptr<ObjectHandle> target; double at; };
    std::vector<TimedDestroy> m_timedDestroy;
    std::vector<TimedDestroy> m_timedKeep;  // scratch of ProcessTimedDestroys (kept for its storage)
    struct SceneOp { std::string name; bool load; LoadSceneMode mode; };
    std::vector<SceneOp> m_sceneOps;
    RoutineScheduler m_routines;
    bool m_inEndOfFrame = false;
    ResourceCache m_resources;
    friend class Behaviour;
};

}  // namespace engine
