#pragma once
// Rigidbody2D: marks its object's 2D colliders (and those of children without their own) as a body,
// which is what 2D trigger overlaps need on at least one side. It simulates nothing.
//   { "type": "Rigidbody2D", "isKinematic": true }
#include "platform/scene/component.h"

namespace engine {

template <class T> class TypeBuilder;

class Rigidbody2D : public Component {
public:
    bool isKinematic() const { return m_isKinematic; }  // kept for content; no 2D dynamics
    void setIsKinematic(bool k) { m_isKinematic = k; }
    float gravityScale() const { return m_gravityScale; }
    void setGravityScale(float g) { m_gravityScale = g; }
    static void Reflect(TypeBuilder<Rigidbody2D>& t);

private:
    bool m_isKinematic = false;
    float m_gravityScale = 1.0f;
};

}  // namespace engine
