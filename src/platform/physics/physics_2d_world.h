#pragma once
// Physics2DWorld: the 2D trigger service. After each physics step it finds the overlapping pairs of
// enabled 2D colliders (one side a trigger, one side with a Rigidbody2D, layers that collide) and
// reports OnTriggerEnter2D / Stay2D / Exit2D to the behaviours of both sides.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/runtime/frame_system.h"
#include "platform/scene/ref.h"

namespace engine {

class Collider2D;

class Physics2DWorld final : public FrameSystem {
public:
    Physics2DWorld() = default;                // also usable with no engine running (no layer filter then)
    static Physics2DWorld* Get();              // the running engine's, or null

    int pairCount() const { return static_cast<int>(m_pairs.size()); }  // overlapping pairs now
    void PhysicsStep(float fixedDelta) override;
    void Add(Collider2D* c);                   // a collider's OnEnable
    void Remove(Collider2D* c);                // its OnDisable: exits after the next step
    void Destroyed(Collider2D* c);             // its OnDestroy: exits still waiting for it, now

private:
    struct Pair {
        Collider2D* a;  // lower id
        Collider2D* b;
        uint32_t seen;
        bool told;      // the enter went out
    };
    struct Exit {
        Ref<Collider2D> a, b;
    };
    enum class Call { Enter, Stay, Exit };
    bool Eligible(const Collider2D& a, const Collider2D& b) const;
    void EndPairsOf(Collider2D* c);
    void Deliver(Call call, Collider2D* self, Collider2D* other, bool skipDoomed);
    void DeliverExit(const Exit& e, bool skipDoomed);
    static uint64_t Key(const Collider2D* a, const Collider2D* b);

    std::vector<Collider2D*> m_colliders;      // registration order
    uint32_t m_nextId = 1;
    std::unordered_map<uint64_t, Pair> m_pairs;
    std::vector<Exit> m_pendingExits;
    uint32_t m_step = 0;
};

}  // namespace engine
