#pragma once
// BulletWorld: the Bullet simulation behind PhysicsWorld (physics folder only).
// Components register while enabled; structural changes are applied at the next sync (start of a
// physics step or of a query), never while contact callbacks run.
#include <array>
#include <iosfwd>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/collision.h"
#include "platform/physics/detail/proxy.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/ref.h"

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;
class SceneObject;

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();

    // Registration (components call these from OnEnable / OnDisable / setters).
    void Add(Collider* c);
    void Remove(Collider* c);
    void Changed(Collider* c);               // shape or trigger flag
    void Destroyed(Collider* c);             // delivers exits still waiting for it
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Changed(Rigidbody* rb, bool rebuild);

    // Stepping.
    void Step(float dt);
    void Sync();                             // structure and moved transforms
    void MarkJumps();                        // start of frame: kinematic moves since the last one jump
    void CaptureMoves(float leftover, float frameDelta);  // end of frame (leftover: the frame loop's unstepped time)

    // Settings.
    glm::vec3 gravity() const { return m_gravity; }
    void setGravity(const glm::vec3& g);
    int subSteps() const { return m_subSteps; }
    void setSubSteps(int n);
    bool hitTriggers = true;
    int bodyCount() const;
    int pairCount() const { return m_livePairs; }
    int manifoldCount() const { return m_dispatcher->getNumManifolds(); }
    void setTrace(std::ostream* out) { m_trace = out; }  // null: no trace (see PhysicsWorld::setTrace)

    // Queries (the Physics facade).
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask);
    bool Penetration(const Collider* a, const glm::vec3& pa, const glm::quat& ra, const Collider* b, const glm::vec3& pb,
                     const glm::quat& rb, glm::vec3* direction, float* distance);

    // Body access for Rigidbody.
    void ApplyPose(BodyProxy* p, const glm::vec3& position, const glm::quat& rotation);  // teleport now
    bool PairAllowed(const Proxy& a, const Proxy& b) const;  // the broadphase filter
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    static void Wake(btRigidBody* body) {  // activates it, noted for the contact scan
        body->activate(true);
        ++s_wakes;
    }

private:
    // A touching pair, in the pair table; both slots list its index.
    struct Pair {
        ColliderSlot* a = nullptr;  // lower id
        ColliderSlot* b = nullptr;
        uint64_t key = 0;
        uint32_t serial = 0;        // changes when the row is freed: entries of an ended pair see it
        uint32_t seenStep = 0;
        uint32_t sweepMark = 0;     // scan that last looked at it for separation
        int entry = 0;              // index in this step's entries
        bool live = false;
        bool trigger = false;
        bool toldA = false, toldB = false;  // each side heard the enter: only they hear the exit
    };
    struct Entry {
        uint32_t pair;    // row in the pair table, while its serial matches
        uint32_t serial;
        bool trigger;
        bool enter;
        bool quiet;       // every side at rest: no stay call
        std::array<const btPersistentManifold*, 4> manifolds{};
        int manifoldCount = 0;
    };
    struct PendingExit {
        Ref<Collider> a, b;
        bool trigger;
        bool toA = true, toB = true;
    };

    // Sync.
    void FlushDead();
    void ResolveSlot(ColliderSlot* s);
    void Rebuild(Proxy* p);
    void RebuildBody(BodyProxy* p);
    void RebuildCollider(Proxy* p);
    void AddToWorld(Proxy* p);
    void RemoveFromWorld(Proxy* p);
    void SyncStructure();
    void SyncPoses();
    void SyncForStep(float sub);             // Sync, and each body's state before a step of sub seconds
    void BeforeStep(BodyProxy* bp, float sub);
    uint64_t BeginLayerCheck();              // whether PushPose compares layers; returns the version seen
    void EndLayerCheck(uint64_t layers);
    bool PushPose(Proxy* p);                 // true when it moved
    bool ChildrenMoved(BodyProxy* p);
    void WakeAround(Proxy* p);
    void ReplayPaths(float seconds);         // kinematic paths advance by one simulation step
    bool FollowBody(Proxy* trigger);         // a trigger on a trailing body takes the body's pose
    static void DropPath(BodyProxy* p);
    const std::vector<BodyProxy*>& Kinematics();  // the live bodies built kinematic (and not yet built), in creation order
    Proxy* NewProxy(ProxyKind kind);
    void Kill(Proxy* p);
    void DetachFromBody(ColliderSlot* s);
    void ConfigureBody(BodyProxy* p, float stepLength);

    // After the simulation.
    void WriteBack();
    void WritePose(BodyProxy* p);
    void SyncTriggers();
    void ScanContacts();
    void AddContact(ColliderSlot* a, ColliderSlot* b, bool trigger, bool quiet, const btPersistentManifold* m);
    void CarryOver(ColliderSlot* a, const Proxy* other);
    void TestTrigger(Proxy* trigger, Proxy* other);
    void Deliver();
    void WriteTrace(float dt);
    void DeliverExit(const PendingExit& e);
    void DeliverEntry(const Entry& e);
    Collision MakeCollision(Collider* self, Collider* other, const Entry* e) const;
    void MakeCollision(Collider* self, Collider* other, const Entry* e, Collision& into) const;  // keeps into's room
    glm::vec3 VelocityBeforeStep(Collider* c) const;
    void EndPair(uint32_t pair, bool queueExit);
    int FindPair(const ColliderSlot* a, const ColliderSlot* b) const;  // a has the lower id; -1: none
    void Remember(ColliderSlot* a, ColliderSlot* b, uint32_t row) const;  // the pair both were last found in
    uint32_t NewPair();
    void ListNotAtRest();                        // m_unquiet: what may have changed since the last scan
    void ScanManifolds(bool all);                // all: every manifold, else those of m_unquiet
    void Separate(bool all);                     // pairs not seen this step have separated
    void MarkMoved(Proxy* p) {
        if (!p->moved) m_moved.push_back(p);
        p->moved = true;
    }
    static uint64_t Key(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
    bool AtRest(const Proxy* p) const;           // static, or a sleeping dynamic body
    bool Still(const Proxy* a, const Proxy* b) const;  // both at rest and neither moved since the last scan
    static ColliderSlot* SlotAt(const Proxy* p, int index);
    static Proxy* HomeOf(const ColliderSlot* s);
    template <class F> void ForEachReceiver(Collider* self, ColliderSlot* slot, F&& call);  // slot: null when it left
    bool HasReceivers(ColliderSlot* slot);       // remembered while the structure stands, else FindReceivers
    bool FindReceivers(ColliderSlot* slot);
    Rigidbody* AttachedBody(Collider* c) const;  // c->attachedRigidbody(), remembered while the structure stands

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btGhostPairCallback> m_ghostCallback;
    std::unique_ptr<btEmptyShape> m_emptyShape = std::make_unique<btEmptyShape>();  // bodies without colliders share it

    std::vector<std::unique_ptr<Proxy>> m_proxies;        // creation order
    std::vector<std::unique_ptr<ColliderSlot>> m_slots;   // registration order
    std::vector<BodyProxy*> m_bodies;                     // live bodies, creation order
    std::vector<Proxy*> m_triggers;                       // live triggers, creation order
    std::vector<BodyProxy*> m_kinematics;                 // see Kinematics()
    bool m_kinematicsDirty = true;
    inline static uint32_t s_wakes = 0;                   // grows whenever a body may have been woken (any world)
    uint32_t m_wakesAtWriteBack = 0;
    uint32_t m_nextSlotId = 1, m_nextProxyId = 1;
    bool m_structureDirty = true;
    bool m_delivering = false;
    bool m_hasDead = false;
    bool m_resolveAll = false;                            // every collider's place is checked again
    bool m_skipDoomed = false;                            // exits at destruction: skip objects being torn down
    bool m_checkLayers = false;                           // some object's layer changed since the last full check
    uint64_t m_layersSeen = ~0ull;                        // SceneObject::layerVersion() of that check
    uint32_t m_homeSerial = 0;                            // grows when a collider's simulated home or a body link changes
    std::vector<unsigned> m_layerMatrix;                  // copy of the project's, to see changes

    std::vector<Pair> m_pairs;                            // rows are reused (m_freePairs)
    std::vector<uint32_t> m_freePairs;
    int m_livePairs = 0;
    std::vector<Proxy*> m_moved;                          // proxies whose moved flag is up
    std::vector<Proxy*> m_unquiet;                        // this scan: moved, or not at rest
    std::vector<uint32_t> m_manifoldMarks;                // by dispatcher index: scan that wants it
    std::vector<ManifoldPair> m_manifoldPairs;            // by dispatcher index (kept by the dispatcher)
    std::vector<uint32_t> m_ending;                       // this scan's separating pairs
    std::vector<uint32_t> m_spareKeys;
    std::vector<BodyProxy*> m_forced;                     // bodies given a force or torque for this step
    std::vector<Entry> m_entries;
    std::vector<PendingExit> m_pendingExits;
    std::vector<PendingExit> m_separations;
    // Spare buffers that keep their room from step to step (a nested use takes an empty one).
    std::vector<PendingExit> m_spareExits, m_spareSeparations, m_spareDestroyed;
    std::vector<Ref<Behaviour>> m_spareReceivers;
    std::vector<int> m_hitChildren;
    std::vector<ContactPoint> m_spareContacts;                       // trigger test scratch
    uint32_t m_step = 0;
    std::ostream* m_trace = nullptr;
    long long m_tracedSteps = 0;

    glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
    int m_subSteps = 1;
    float m_lastStep = 0.02f;
    double m_time = 0.0;                                  // physics clock: seconds simulated
    double m_lastCapture = -1.0;                          // physics-clock time of the last frame's end
};

}  // namespace engine
