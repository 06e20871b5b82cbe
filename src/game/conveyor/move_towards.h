#pragma once
// MoveTowards: a step from current towards target of at most maxDelta in length, never past it.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 diff = target - current;
    float distance = glm::length(diff);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + diff / distance * maxDelta;
}
