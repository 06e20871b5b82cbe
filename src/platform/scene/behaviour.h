#pragma once
// Behaviour: a component with an enabled flag, per-frame hooks, contact hooks and routines.
#include <glm/vec3.hpp>

#include "platform/runtime/routine.h"
#include "platform/scene/component.h"

namespace engine {

class Collider;
class Collider2D;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    // The component as a behaviour, or null: its role says so, without a dynamic_cast.
    static Behaviour* Of(Component* c) { return c && (c->roles() & kRoleBehaviour) ? static_cast<Behaviour*>(c) : nullptr; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);           // OnEnable / OnDisable when the object is active
    bool IsEnabled() const final { return m_enabled; }  // final: the frame loop reads m_enabled itself

    // Per-frame hooks (see the frame loop): Start once before the first Update. The base versions
    // of Update, LateUpdate and FixedUpdate do nothing and say so: the frame loop stops calling a
    // hook a behaviour does not override. So an override never calls these base versions.
    virtual void Start() {}
    virtual void Update() { m_emptyHooks |= kUpdateHook; }
    virtual void LateUpdate() { m_emptyHooks |= kLateUpdateHook; }
    virtual void FixedUpdate() { m_emptyHooks |= kFixedUpdateHook; }
    enum Hook : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4 };

    // Contacts: called after the physics step that found them.
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}

    // Application and hierarchy events.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformChildrenChanged() {}

    // Routines: run at once up to their first wait; stopped with this behaviour or its object's deactivation.
    RoutineHandle StartCoroutine(Routine routine);  // nothing runs when the object is inactive
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

private:
    friend class World;
    bool m_enabled = true;
    bool m_started = false;
    int m_updateSlot = -1;      // index in the world's behaviour list
    bool m_startQueued = false; // waiting in the world's pending starts
    uint8_t m_emptyHooks = 0;   // the Hooks whose base version ran: nothing to call
    uint8_t m_parkedHooks = 0;  // the Hooks whose walk left it out while its object was inactive
};

}  // namespace engine
