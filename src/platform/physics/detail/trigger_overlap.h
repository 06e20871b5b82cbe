#pragma once
// Whether a trigger's shape overlaps another object's (physics folder only). Touching does not
// count. Cheap tests decide the clear cases; GJK on the shapes' cores decides the rest.
#include <vector>

#include "platform/physics/detail/proxy.h"

namespace engine {

// Child indices of exact contacts between a trigger and another object, from the pair's contact
// test (points closer than zero).
struct TriggerHits : btCollisionWorld::ContactResultCallback {
    TriggerHits(const btCollisionObject* t, std::vector<int>& c) : trigger(t), children(c) {}
    const btCollisionObject* trigger;
    std::vector<int>& children;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                             int) override;
};

// Child indices of the other object's shape that overlap a convex trigger. False when a part is
// not convex (a static triangle mesh) or GJK failed: then the contact test of the pair decides.
bool ConvexHits(const btCollisionObject* trigger, const btCollisionObject* other, std::vector<int>& children);

}  // namespace engine
