#pragma once
// BoxCollider2D: a rectangle of the given size around offset, in the transform's XY plane.
//   { "type": "BoxCollider2D", "offset": [0, 0], "size": [1, 1], "isTrigger": true }
#include "platform/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    const glm::vec2& size() const { return m_size; }
    void setSize(const glm::vec2& s) { m_size = s; }
    PlacedShape2D Place() const override;
    static void Reflect(TypeBuilder<BoxCollider2D>& t);

private:
    glm::vec2 m_size{1.0f};
};

}  // namespace engine
