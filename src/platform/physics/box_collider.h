#pragma once
// BoxCollider: a box of the given size around center (object space).
//   { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2], "isTrigger": false }
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& c);
    const glm::vec3& size() const { return m_size; }
    void setSize(const glm::vec3& s);  // negative sizes count as their absolute value
    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<BoxCollider>& t);

private:
    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{1.0f};
};

}  // namespace engine
