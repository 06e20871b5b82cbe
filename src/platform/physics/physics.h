#pragma once
// Physics: the running engine's 3D physics settings and queries. Queries see every enabled collider
// at its current transform (moved transforms are pushed first).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    static glm::vec3 gravity();                       // default (0, -9.81, 0)
    static void setGravity(const glm::vec3& g);       // wakes every body
    static bool queriesHitTriggers();                 // default true
    static void setQueriesHitTriggers(bool hit);
    static int solverSubSteps();                      // simulation steps per physics step (default 1)
    static void setSolverSubSteps(int steps);         // 1 to 8
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);  // changes the project's layer matrix
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SyncTransforms();                     // push moved transforms now (queries do it themselves)

    // Overlap of two colliders placed at the given poses of their transforms (their center, size and
    // the transforms' scale apply). True when they penetrate: moving A by direction * distance separates them.
    static bool ComputePenetration(const Collider* a, const glm::vec3& positionA, const glm::quat& rotationA,
                                   const Collider* b, const glm::vec3& positionB, const glm::quat& rotationB,
                                   glm::vec3* direction, float* distance);
    // Nearest collider along the ray within maxDistance on the layers of layerMask.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = std::numeric_limits<float>::infinity(),
                        RaycastHit* hit = nullptr, int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kDefaultRaycastLayers);  // nearest first
    // Colliders overlapping the sphere (touching does not count), in a stable order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers);
    static bool CheckSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers);
};

}  // namespace engine
