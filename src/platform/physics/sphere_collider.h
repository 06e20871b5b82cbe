#pragma once
// SphereCollider: a sphere of the given radius around center; scaled by the largest axis scale.
//   { "type": "SphereCollider", "center": [0, 0, 0], "radius": 0.5 }
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& c);
    float radius() const { return m_radius; }
    void setRadius(float r);
    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<SphereCollider>& t);

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace engine
