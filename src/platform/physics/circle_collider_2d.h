#pragma once
// CircleCollider2D: a circle of the given radius around offset; scaled by the larger of X and Y scale.
//   { "type": "CircleCollider2D", "offset": [0, 0], "radius": 0.5, "isTrigger": true }
#include "platform/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void setRadius(float r) { m_radius = r; }
    PlacedShape2D Place() const override;
    static void Reflect(TypeBuilder<CircleCollider2D>& t);

private:
    float m_radius = 0.5f;
};

}  // namespace engine
