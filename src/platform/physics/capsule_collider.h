#pragma once
// CapsuleCollider: a capsule of radius and total height (caps included) along an axis (0 X, 1 Y, 2 Z).
//   { "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.5, "height": 2, "direction": 1 }
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& c);
    float radius() const { return m_radius; }
    void setRadius(float r);
    float height() const { return m_height; }
    void setHeight(float h);        // below 2 * radius it is a sphere
    int direction() const { return m_direction; }
    void setDirection(int axis);    // 0, 1 or 2
    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
