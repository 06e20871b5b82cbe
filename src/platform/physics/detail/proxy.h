#pragma once
// The simulated side of colliders and bodies (physics folder only).
//
// A Proxy is one Bullet collision object: a static collider (no body), a trigger (a ghost object
// without contact response, following its transform), or a body (a btRigidBody whose shape holds
// every solid collider on its object and on children without a body of their own).
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/detail/path_buffer.h"
#include "platform/runtime/block_pool.h"
#include "platform/runtime/pool_allocator.h"
#include "platform/runtime/pooled_object.h"

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
struct Proxy;
struct BodyProxy;

// Lists and records that come and go with every collider and body take the engine's recycled
// blocks (see BlockPool): spawning and destroying items asks the heap for less.
template <class T> using PooledList = std::vector<T, PoolAllocator<T>>;

// The Bullet shapes and collision objects the world makes sit in recycled blocks as well: made by
// MakePooled<T>(...), destroyed and given back by their pointer's deleter.
struct PooledDelete {
    std::size_t size = 0;
    template <class T> void operator()(T* p) const {
        p->~T();
        BlockPool::Free(p, size);
    }
};
template <class T> using PooledPtr = std::unique_ptr<T, PooledDelete>;
template <class T, class... Args> PooledPtr<T> MakePooled(Args&&... args) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "BlockPool blocks have the heap's default alignment");
    void* block = BlockPool::Allocate(sizeof(T));
    return PooledPtr<T>(new (block) T(std::forward<Args>(args)...), PooledDelete{sizeof(T)});
}

// One of a collider's touching pairs: the other collider's id and the pair's row in the world's table.
struct PairRef {
    uint32_t partner;
    uint32_t row;
};

// The pair a manifold fed at the last scan, by the manifold's index in the dispatcher: the next
// scan finds the pair without looking it up. The manifold and the row's serial tell if it still holds.
struct ManifoldPair {
    const btPersistentManifold* manifold = nullptr;
    uint32_t row = ~0u;
    uint32_t serial = 0;
};

// Per enabled collider.
struct ColliderSlot : PooledObject {
    Collider* collider = nullptr;
    uint32_t id = 0;               // registration order in this world: pair keys and a stable order
    BodyProxy* body = nullptr;     // the body whose shape holds it (solid collider under a body)
    int child = -1;                // its index among that body's colliders
    Proxy* own = nullptr;          // its own collision object (static collider or trigger)
    bool dirty = true;             // where it belongs must be worked out again
    uint64_t stamp = 0;            // its transform's stamp when last seen (compound children)
    PooledList<PairRef> pairs;     // its touching pairs, in the order they began
    uint32_t lastRow = ~0u;        // the pair it was last found in, while that row's serial is lastSerial
    uint32_t lastSerial = 0;
    struct {                       // the behaviours of its object and of its body's object, in that order
        uint64_t structure = ~0ull;  // the scenes' structure version they were found in
        uint32_t homes = ~0u;        // and the world's home serial
        uint32_t count = 0;          // list.size()
        SceneObject* self = nullptr;
        SceneObject* body = nullptr;   // null: no body, or the body is on its own object
        size_t selfCount = 0;          // how many of the list are on its own object
        Behaviour* first = nullptr;    // list[0], kept here as most colliders have one
        PooledList<Behaviour*> list;
    } receivers;
};

// Where a compound child sat relative to its body when the shape was built.
struct ChildPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// A built shape and the parts it refers to.
struct BuiltShape {
    PooledPtr<btCollisionShape> shape;
    PooledList<PooledPtr<btCollisionShape>> parts;               // compound children
    PooledList<std::unique_ptr<btStridingMeshInterface>> meshes;  // triangle data of concave parts
};

enum class ProxyKind : uint8_t { Static, Body, Trigger };

// The fields every step reads of every proxy come first, to share a cache line.
struct Proxy : PooledObject {
    virtual ~Proxy() = default;
    ProxyKind kind = ProxyKind::Static;
    bool inWorld = false;
    bool dead = false;                          // its component left: removed at the next sync
    bool dirty = true;                          // shape or flags must be rebuilt
    bool moved = false;                         // moved since the last contact scan (listed by the world)
    bool writeBack = false;                     // kinematic moved by MovePosition: update the transform
    bool compound = false;                      // child index of a contact picks the collider
    bool dynamic = false;                       // body built as a non-kinematic body (here: read with the flags above)
    int layer = 0;                              // layer it was filtered with
    uint32_t scanMark = 0;                      // contact scan that last listed it as not at rest
    Transform* transform = nullptr;             // the pose it follows (the collider's or the body's object)
    Rigidbody* rigidbody = nullptr;             // body: its own; trigger: the attached body or null
    uint64_t stamp = 0;                         // transform stamp when last pushed or written back
    uint32_t id = 0;                            // creation order
    PooledPtr<btCollisionObject> object;        // btRigidBody for bodies, btGhostObject for triggers
    BuiltShape shape;
    PooledList<ColliderSlot*> colliders;        // static and trigger: one; body: its parts (null where gone)
    glm::vec3 scale{1.0f};                      // lossy scale the shape was built with
    btTransform offset = btTransform::getIdentity();  // object frame (unscaled) -> simulated frame
    PooledList<btPersistentManifold*> manifolds;   // the dispatcher's manifolds it is in, any order
    // Trigger following a trailing body: where it sits relative to the body's transform, kept with
    // the transforms' stamps it was worked out at (the same numbers until either moves).
    const Transform* followed = nullptr;
    uint64_t followedStamp = 0, followerStamp = 0;
    btTransform followRelative = btTransform::getIdentity();

    Collider* ColliderAt(int index) const;      // null when gone
};

struct BodyProxy : Proxy {
    btRigidBody* body() const { return static_cast<btRigidBody*>(object.get()); }
    btVector3 preStepVelocity{0, 0, 0};
    float dampingStep = -1.0f;                   // step length the damping was computed for
    bool wasActive = false;
    bool forced = true;                          // a force or torque may wait in its Rigidbody
    bool moveQueued = true;                      // MovePosition / MoveRotation may wait in its Rigidbody
    bool trailing = false;                       // the body is behind its transform: attached triggers follow the body
    bool jump = false;                           // moved between frames: goes there at the next step

    // Kinematic only: the poses code gave the transform at the ends of frames, on the physics clock.
    // The steps replay them a frame late, at the pace they were made (see kinematic_path.cpp).
    PathBuffer path;                             // keeps its room: nothing allocated per frame
    double pathLag = 0.0;                        // seconds the replay runs behind the physics clock
    // The segment last passed (its velocity is worked out only when a replay runs past the path's end).
    btTransform segmentFrom = btTransform::getIdentity(), segmentTo = btTransform::getIdentity();
    btScalar segmentTime = 0;
    bool segmentPassed = false;                  // false: the path has passed none yet (velocity zero)
    PooledList<ChildPose> childPoses;            // compound children relative to the body
};

inline Proxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }

}  // namespace engine
