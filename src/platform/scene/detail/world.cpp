/*
 * Owns the scenes and drives the life of their components. Attaching gives a behaviour a slot in
 * m_behaviours and an entry in each hook list; Activate runs Awake and OnEnable and queues Start,
 * and the hook walks then visit it through those lists. Destroy and the scene requests only queue
 * work, which FlushEndOfFrame carries out before it closes the holes left by destroyed behaviours
 * and releases ended routines. Slot numbers stay fixed until CompactBehaviours renumbers them,
 * which it does not do during a hook walk.
 */
#include "platform/scene/detail/world.h"

#include <algorithm>

#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {
World::SceneFileLoader g_sceneFileLoader = nullptr;  // constant-initialised: safe from static initialisers

constexpr uint8_t kHooks[3] = {Behaviour::kUpdateHook, Behaviour::kLateUpdateHook, Behaviour::kFixedUpdateHook};
constexpr uint32_t kDroppedSlot = 0x80000000u;  // marks a hook list entry that left the list

int HookIndex(uint8_t hook) { return hook == Behaviour::kUpdateHook ? 0 : hook == Behaviour::kLateUpdateHook ? 1 : 2; }
}  // namespace

bool World::InstallSceneFileLoader(SceneFileLoader loader) {
    g_sceneFileLoader = loader;
    return true;
}

// These two scenes stay outside m_scenes, so a Single load does not empty them; DestroyAll handles
// them by name.
World::World()
    : m_survivors(std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Survivors)),
      m_templates(std::make_unique<Scene>("Templates", Scene::Kind::Templates)) {}

World::~World() { DestroyAll(); }

World& World::Get() { return EngineHub::Current().world(); }

// ---- scenes ----

Scene* World::CreateScene(const std::string& name) {
    m_scenes.push_back(std::make_unique<Scene>(name, Scene::Kind::Normal));
    Scene* s = m_scenes.back().get();
    if (!m_active) m_active = s;
    return s;
}

// A scene marked for unloading is passed over, so it stops being found as soon as the unload is
// requested, before its objects are gone.
Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : m_scenes)
        if (s->name() == name && !s->m_pendingUnload) return s.get();
    return nullptr;
}

void World::RequestSceneLoad(std::string name, LoadSceneMode mode) { m_sceneOps.push_back({std::move(name), true, mode}); }

void World::RequestSceneUnload(std::string name) {
    if (Scene* s = FindScene(name)) s->m_pendingUnload = true;
    // Queued even when no such scene exists yet: requests run in order, so a load and then an
    // unload of the same name in one frame loads the scene and removes it again. An unknown name
    // is skipped by the flush.
    m_sceneOps.push_back({std::move(name), false, LoadSceneMode::Additive});
}

bool World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    const ProjectSettings& project = EngineHub::Current().project();
    // Checked before anything is destroyed, so a wrong name leaves the loaded scenes as they are.
    if (std::find(project.scenes.begin(), project.scenes.end(), name) == project.scenes.end()) {
        Log::Error("LoadScene: scene \"{}\" is not in the project's scene list", name);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        for (auto& s : m_scenes) {
            while (!s->roots().empty()) DestroyObjectNow(s->roots().back().get());
        }
        m_scenes.clear();
        m_active = nullptr;
    }
    Scene* scene = CreateScene(name);
    if (mode == LoadSceneMode::Single) m_active = scene;
    std::string file = EngineHub::Current().contentDir() + "/scenes/" + name + ".json";
    if (!g_sceneFileLoader) {
        Log::Error("LoadScene: no scene file loader is installed; scene \"{}\" stays empty", name);
        return false;
    }
    return g_sceneFileLoader(file, scene);
}

// ---- lifecycle ----

void World::OnComponentAttached(Component* c) {
    if (auto* b = Behaviour::Of(c)) {
        // The new slot is higher than those already listed, so appending it keeps each hook list
        // sorted, which the binary searches rely on.
        b->m_updateSlot = static_cast<int>(m_behaviours.size());
        m_behaviours.push_back(b);
        for (HookList& list : m_hookLists) list.slots.push_back(static_cast<uint32_t>(b->m_updateSlot));
    }
}

void World::Activate(Component* c) {
    if (c->m_destroyed) return;
    if (c->m_roles & Component::kRoleBehaviour) {
        auto* b = static_cast<Behaviour*>(c);
        // Done before the enabled test, so that a disabled behaviour on a reactivated object is
        // back in the lists when it is switched on later.
        if (b->m_parkedHooks) ResumeHooks(b);
    }
    SceneObject* o = c->gameObject();
    if (!c->m_awoken) {
        c->m_awoken = true;
        c->Awake();
        // Awake may have deactivated the object or destroyed the component, and then OnEnable must
        // not follow.
        if (!o->activeInHierarchy() || c->m_destroyed) return;
    }
    if (c->IsEnabled() && !c->m_enabledInWorld) {
        // Set before the call: if OnEnable switches the component off again, EnableChanged sees it
        // as enabled and runs the matching OnDisable.
        c->m_enabledInWorld = true;
        c->OnEnable();
        if (auto* b = Behaviour::Of(c); b && !b->m_started && !b->m_startQueued) {
            // Keeps a behaviour that is switched off and on before its Start from being queued
            // twice.
            b->m_startQueued = true;
            m_pendingStart.emplace_back(b);
        }
    }
}

void World::Deactivate(Component* c) {
    if (c->m_enabledInWorld) {
        c->m_enabledInWorld = false;
        c->OnDisable();
    }
    // Runs even for a behaviour that is not enabled, since its routines depend on the object being
    // active.
    if (auto* b = Behaviour::Of(c)) m_routines.StopAllOf(b);
}

void World::EnableChanged(Component* c) {
    SceneObject::NoteStructureChange();
    SceneObject* o = c->gameObject();
    if (!o || !o->activeInHierarchy() || c->m_destroyed) return;
    if (c->IsEnabled()) {
        Activate(c);
    } else if (c->m_enabledInWorld) {
        c->m_enabledInWorld = false;
        c->OnDisable();
    }
}

// A Start may enable or create further behaviours, which the next round starts within the same
// call. The limit of 64 rounds ends a chain in which each Start queues another; what remains stays
// queued for the next call.
void World::RunPendingStarts() {
    for (int round = 0; round < 64 && !m_pendingStart.empty(); ++round) {
        // The two lists trade places each round, so both keep their storage between frames.
        std::vector<Ref<Behaviour>> batch = std::move(m_startBatch);
        batch.clear();
        batch.swap(m_pendingStart);
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the test below, or a behaviour skipped as inactive could not be
            // queued again by Activate.
            b->m_startQueued = false;
            if (b->m_started || !b->isActiveAndEnabled()) continue;  // queued again when enabled
            // Set before the call, so a Start that switches its behaviour off and on does not
            // queue itself again.
            b->m_started = true;
            b->Start();
        }
        batch.clear();
        m_startBatch = std::move(batch);
    }
}

void World::ForEachBehaviour(const std::function<void(Behaviour*)>& visit) {
    // The count is taken first, so behaviours attached by a visit wait for the next walk. Null
    // slots are behaviours unregistered since the last compaction.
    const size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_started && b->isActiveAndEnabled()) visit(b);
    }
}

namespace {
// A hook list's entries: a slot, with kDroppedSlot set once it left the list (removed after the walk).
constexpr uint32_t kSlotBits = ~kDroppedSlot;
// Compares without the dropped mark, so marked entries keep their sorted place: 0x80000005 counts
// as slot 5.
bool SlotBefore(uint32_t entry, uint32_t slot) { return (entry & kSlotBits) < slot; }

}  // namespace

void World::ForEachBehaviour(uint8_t hook, void (*visit)(Behaviour*)) {
    // Walks only the behaviours that may have the hook: not those that leave it to the base (most,
    // the UI's and the markers), nor those of inactive objects (loaded templates above all; put
    // back by Activate). Each is checked at its turn as the full walk would: started, active and
    // enabled (Behaviour::IsEnabled is final: its flag is read here).
    HookList& list = m_hookLists[HookIndex(hook)];
    const uint32_t end = static_cast<uint32_t>(m_behaviours.size());  // behaviours added during the walk wait for the next one
    // A count, not a flag, because a hook may start another walk of the same list. Only the
    // outermost walk removes the marked entries.
    ++list.walking;
    // Marks the entry instead of erasing it, so the positions held by this walk and by those
    // around it do not shift.
    auto drop = [&list](size_t k) {
        list.slots[k] |= kDroppedSlot;
        list.dropped = true;
    };
    for (size_t k = 0; k < list.slots.size(); ++k) {
        const uint32_t slot = list.slots[k];
        if (slot & kDroppedSlot) continue;
        if (slot >= end || slot >= m_behaviours.size()) break;  // in slot order: the rest came during the walk
        Behaviour* b = m_behaviours[slot];
        if (!b || (b->m_emptyHooks & hook)) {
            drop(k);
            continue;
        }
        const SceneObject* o = b->m_object;
        if (!o || !o->activeInHierarchy()) {
            // This bit is what ResumeHooks looks for; without it the dropped entry would not come
            // back when the object is activated.
            b->m_parkedHooks |= hook;
            drop(k);
            continue;
        }
        // Behaviours not started or switched off keep their entry, because only parked hooks are
        // put back by Activate.
        if (!b->m_started || !b->m_enabled || b->m_destroyed) continue;
        visit(b);
        // Example: slot 7 is visited at k = 2 in the list 1, 4, 7, and its hook activates an
        // object whose behaviour has slot 3. The list becomes 1, 3, 4, 7, so k must move to 3, or
        // slot 7 would be visited twice.
        if (k >= list.slots.size() || list.slots[k] != slot) {  // the hook put behaviours back before it: find it again
            k = static_cast<size_t>(std::lower_bound(list.slots.begin(), list.slots.end(), slot, SlotBefore) - list.slots.begin());
            for (size_t j = k; j < list.slots.size() && (list.slots[j] & kSlotBits) == slot; ++j)
                if (list.slots[j] == slot) k = j;  // the live entry (a walk within the hook may have dropped it)
        }
        // Tested again after the visit: the hook may have destroyed its behaviour, or the base
        // version may just have set its bit. A behaviour without its own Update is thus visited
        // once and then leaves the list.
        if (slot >= m_behaviours.size() || m_behaviours[slot] != b || (b->m_emptyHooks & hook)) drop(k);
    }
    if (--list.walking == 0 && list.dropped) {
        list.slots.erase(std::remove_if(list.slots.begin(), list.slots.end(), [](uint32_t e) { return (e & kDroppedSlot) != 0; }),
                         list.slots.end());
        list.dropped = false;
    }
}

// Puts the parked entries back at their sorted place, so the visiting order stays the slot order.
// During a walk, a slot above the current one can still get its turn, while a lower one waits for
// the next walk. A negative slot means the behaviour is not registered.
void World::ResumeHooks(Behaviour* b) {
    if (b->m_updateSlot < 0) return;
    const uint32_t slot = static_cast<uint32_t>(b->m_updateSlot);
    for (int h = 0; h < 3; ++h) {
        if (!(b->m_parkedHooks & kHooks[h])) continue;
        std::vector<uint32_t>& slots = m_hookLists[h].slots;
        slots.insert(std::lower_bound(slots.begin(), slots.end(), slot, SlotBefore), slot);
    }
    b->m_parkedHooks = 0;
}

// Unlike ForEachBehaviour, this also visits behaviours whose Start has not run yet.
void World::ForEachActiveBehaviour(const std::function<void(Behaviour*)>& visit) {
    const size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->isActiveAndEnabled()) visit(b);
    }
}

void World::Unregister(Behaviour* b) {
    if (b->m_updateSlot >= 0 && b->m_updateSlot < static_cast<int>(m_behaviours.size()) && m_behaviours[b->m_updateSlot] == b) {
        // Leaves a hole instead of erasing, because the hook lists and the other behaviours'
        // m_updateSlot refer to positions in this list.
        m_behaviours[b->m_updateSlot] = nullptr;
        m_behavioursHoles = true;
    }
    b->m_updateSlot = -1;
}

void World::CompactBehaviours() {
    // Not during a walk (a hook that flushes the frame): the walk reads the slots as they are.
    if (!m_behavioursHoles || m_hookLists[0].walking || m_hookLists[1].walking || m_hookLists[2].walking) return;
    // Moves the survivors down in order: A, null, B becomes A, B, and B goes from slot 2 to slot
    // 1. The hook lists still hold the old numbers, hence the rebuild at the end.
    size_t w = 0;
    for (size_t r = 0; r < m_behaviours.size(); ++r) {
        if (!m_behaviours[r]) continue;
        m_behaviours[w] = m_behaviours[r];
        m_behaviours[w]->m_updateSlot = static_cast<int>(w);
        ++w;
    }
    m_behaviours.resize(w);
    m_behavioursHoles = false;
    RebuildHookLists();
}

// Needs m_behaviours without holes, as each entry is dereferenced. Hooks that are empty or parked
// stay out; the parked ones still come back through ResumeHooks.
void World::RebuildHookLists() {
    for (int h = 0; h < 3; ++h) {
        HookList& list = m_hookLists[h];
        list.slots.clear();
        list.dropped = false;
        for (size_t i = 0; i < m_behaviours.size(); ++i)
            if (!((m_behaviours[i]->m_emptyHooks | m_behaviours[i]->m_parkedHooks) & kHooks[h])) list.slots.push_back(static_cast<uint32_t>(i));
    }
}

// ---- destruction ----

void World::Destroy(Object* o, float delay) {
    if (!o || o->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(o)) {
        Log::Error("Destroy: a transform cannot be removed from its object \"{}\"", o->name());
        return;
    }
    if (delay > 0.0f) {
        // The due time is on the scaled game clock. The handle is kept rather than the pointer, so
        // an object destroyed earlier can be recognised when the time comes.
        m_timedDestroy.push_back({o->handle(), Time::timeAsDouble() + delay});
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
        // Keeps an object from being queued twice. Components have no such check here; the flush
        // tests each handle before it destroys.
        if (so->m_pendingDestroy) return;
        so->m_pendingDestroy = true;
    }
    m_pendingDestroy.push_back(o->handle());
}

void World::DestroyImmediate(Object* o) {
    if (!o || o->IsDestroyed()) return;
    if (auto* so = dynamic_cast<SceneObject*>(o)) DestroyObjectNow(so);
    else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
}

// Runs OnDestroy for an object's own components before those of its children, while the whole
// subtree still exists. The loops go by index and read the size each time, because a hook may
// change these lists.
void World::RunDestroyHooks(SceneObject* o) {
    for (size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        if (c->m_destroyed) continue;
        // Set before OnDestroy, so a hook that destroys its own component again finds
        // DestroyComponentNow returning at once.
        c->m_destroyed = true;
        if (auto* b = Behaviour::Of(c)) {
            m_routines.StopAllOf(b);
            Unregister(b);
        }
        if (c->m_awoken) c->OnDestroy();
    }
    for (size_t i = 0; i < o->m_children.size(); ++i) RunDestroyHooks(o->m_children[i].get());
}

void World::DestroyObjectNow(SceneObject* o) {
    if (o->m_tornDown) return;
    // Set first, so a hook that destroys the same object again returns above instead of tearing it
    // down twice.
    o->m_tornDown = true;
    o->RefreshActiveState();  // OnDisable down the subtree
    RunDestroyHooks(o);
    ObjectList* owner = nullptr;
    SceneObject* parent = o->m_parent;
    if (parent) owner = &parent->m_children;
    else if (o->m_scene) owner = &o->m_scene->roots();
    if (owner) {
        // Looked up only after the hooks have run, since they may have changed the list.
        auto it = std::find_if(owner->begin(), owner->end(), [&](const auto& p) { return p.get() == o; });
        if (it != owner->end()) {
            // Taken out of the list before it is deleted, so destructors run while the owner's
            // list is already consistent and no longer holds the object.
            std::unique_ptr<SceneObject> doomed = std::move(*it);
            owner->erase(it);
            doomed.reset();
        }
    }
    // The parent's behaviours are told once the child is gone; a root object has no parent to
    // tell.
    if (parent && parent->activeInHierarchy())
        for (size_t i = 0; i < parent->m_components.size(); ++i)
            if (auto* b = Behaviour::Of(parent->m_components[i].get()); b && b->isActiveAndEnabled())
                b->OnTransformChildrenChanged();
}

void World::DestroyComponentNow(Component* c) {
    if (c->m_destroyed) return;
    if (c->m_enabledInWorld) {
        c->m_enabledInWorld = false;
        c->OnDisable();
    }
    c->m_destroyed = true;
    if (auto* b = Behaviour::Of(c)) {
        m_routines.StopAllOf(b);
        Unregister(b);
    }
    if (c->m_awoken) c->OnDestroy();
    // Removal comes last, so OnDisable and OnDestroy still find the component attached to its
    // object.
    c->gameObject()->RemoveComponent(c);
}

void World::ProcessTimedDestroys() {
    if (m_timedDestroy.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<TimedDestroy> keep = std::move(m_timedKeep);  // storage kept between frames
    keep.clear();
    for (auto& t : m_timedDestroy) {
        if (!t.target->object) continue;
        // Without a delay, Destroy adds to m_pendingDestroy and leaves the list being walked
        // alone; FlushEndOfFrame empties that queue right afterwards. Destroy(o, 2) called at time
        // 10 is thus carried out by the first flush at time 12 or later.
        if (now + 1e-9 >= t.at) Destroy(t.target->object, 0.0f);
        else keep.push_back(t);
    }
    m_timedDestroy.swap(keep);
    keep.clear();
    m_timedKeep = std::move(keep);
}

void World::FlushEndOfFrame() {
    m_inEndOfFrame = true;
    ProcessTimedDestroys();
    // OnDestroy hooks may queue further objects, which the next round takes. After 64 rounds the
    // rest waits for the next flush.
    for (int round = 0; round < 64 && !m_pendingDestroy.empty(); ++round) {
        std::vector<std::shared_ptr<ObjectHandle>> batch = std::move(m_destroyBatch);  // storage kept between frames
        batch.clear();
        batch.swap(m_pendingDestroy);
        for (auto& h : batch)
            if (h->object) DestroyImmediate(h->object);
        batch.clear();
        m_destroyBatch = std::move(batch);
    }
    std::vector<SceneOp> ops;
    // Taken out first, so scene requests made while these run wait for the next flush.
    ops.swap(m_sceneOps);
    for (auto& op : ops) {
        if (op.load) {
            LoadSceneNow(op.name, op.mode);
            continue;
        }
        // Searches m_scenes directly, because FindScene passes over the very scenes marked for
        // unloading.
        auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s->name() == op.name; });
        if (it == m_scenes.end()) continue;
        Scene* s = it->get();
        while (!s->roots().empty()) DestroyObjectNow(s->roots().back().get());
        if (m_active == s) m_active = nullptr;
        // Searched again, because hooks run by the destruction may have changed m_scenes and made
        // the earlier iterator invalid.
        m_scenes.erase(std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& p) { return p.get() == s; }));
        if (!m_active && !m_scenes.empty()) m_active = m_scenes.front().get();
    }
    // Comes after the destruction and scene changes above, so the holes and stopped routines they
    // leave are cleared in this same flush.
    CompactBehaviours();
    m_routines.ReleaseFinished();
    m_inEndOfFrame = false;
}

// Objects go first, because their hooks may still use the scenes, routines and resources. The
// queues are cleared afterwards, which also discards whatever those hooks added.
void World::DestroyAll() {
    for (auto& s : m_scenes)
        while (!s->roots().empty()) DestroyObjectNow(s->roots().back().get());
    while (!m_survivors->roots().empty()) DestroyObjectNow(m_survivors->roots().back().get());
    while (!m_templates->roots().empty()) DestroyObjectNow(m_templates->roots().back().get());
    m_scenes.clear();
    m_active = nullptr;
    m_routines.Clear();
    m_pendingStart.clear();
    m_pendingDestroy.clear();
    m_behaviours.clear();
    for (HookList& list : m_hookLists) list.slots.clear();
    m_resources.templates.clear();
    m_resources.assets.clear();
    m_resources.ownedAssets.clear();
}

}  // namespace engine
