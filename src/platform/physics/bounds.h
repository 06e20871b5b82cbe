#pragma once
// Bounds: an axis-aligned box in world space (collider bounds, random points in a volume).
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void SetMinMax(const glm::vec3& lo, const glm::vec3& hi);  // from two corners
    bool Contains(const glm::vec3& p) const;                   // on the surface counts as inside
    bool Intersects(const Bounds& other) const;                // touching counts
    void Encapsulate(const glm::vec3& p);                      // grows to hold p
    void Encapsulate(const Bounds& other);                     // grows to hold other
    void Expand(float amount);                                 // size grows by amount on every axis
};

}  // namespace engine
