#pragma once
// InfinityControls: drag to steer. While the primary pointer is held, the direction from the press
// point to the pointer (in the main camera's viewport) pushes the body on this object across the
// ground plane (screen right = world +x, screen up = world +z), with the same force for any drag
// length, and optionally turns it to face that way.
//   { "type": "InfinityControls", "m_speed": 10, "m_rotationLerp": 0.5, "m_direction": "NON_INVERT", "m_setLookAt": true }
#include <glm/vec3.hpp>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

class InfinityControls : public TBCore::BaseBehaviour {
public:
    enum class Direction { NON_INVERT = 1, INVERT = -1 };  // the value is the sign applied

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    glm::vec3 GetMoveDirecrtion() const { return m_directionVec; }  // unit length on the ground plane, or zero
    float GetSpeed() const { return m_speed; }
    void setDirection(Direction d) { m_direction = d; }
    void setLookAt(bool on) { m_setLookAt = on; }

    static void Reflect(engine::TypeBuilder<InfinityControls>& t);

private:
    void MoveInDirection(glm::vec3 dir);

    float m_speed = 10;                     // force scale
    float m_rotationLerp = 0.5f;            // share of the turn towards the heading per physics step
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    engine::Ref<engine::Rigidbody> m_body;  // found at creation
    glm::vec3 m_initialMousePress{0.0f};    // viewport units, at the last press
    glm::vec3 m_directionVec{0.0f};
    engine::Ref<engine::Camera> m_camera;   // the main camera, found at creation
};
