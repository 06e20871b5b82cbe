/*
 * Turns a held drag into a push on the object's body. Update reads the pointer each frame and
 * leaves a unit direction, or zero, in m_directionVec; FixedUpdate passes that to MoveInDirection,
 * which applies the force and the optional turn. The direction persists between frames, so physics
 * steps that fall between two Updates push the same way.
 */
#include "gameplay_kit/input/infinity_controls.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/debug_lines.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

ENGINE_REGISTER_TYPE(InfinityControls, "InfinityControls");

void InfinityControls::Reflect(engine::TypeBuilder<InfinityControls>& t) {
    engine::RegisterEnumNames(typeid(Direction), {{"NON_INVERT", 1}, {"INVERT", -1}});
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_speed", &InfinityControls::m_speed)
        .Field("m_rotationLerp", &InfinityControls::m_rotationLerp)
        .Field("m_direction", &InfinityControls::m_direction)
        .Field("m_setLookAt", &InfinityControls::m_setLookAt);
}

void InfinityControls::Awake() {
    m_body = GetComponent<engine::Rigidbody>();
    m_camera = engine::Camera::main();
    if (!m_body) engine::Log::Error("InfinityControls on {}: no Rigidbody on the object; nothing is steered", gameObject()->name());
    if (!m_camera) engine::Log::Error("InfinityControls on {}: no main camera; drags are not read", gameObject()->name());
}

void InfinityControls::Update() {
    using engine::Input;
    // Cleared first, so releasing the pointer or lacking a camera stops the push.
    m_directionVec = glm::vec3(0.0f);
    if (!m_camera) return;
    const glm::vec3 pointer = m_camera->ScreenToViewportPoint(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) m_initialMousePress = pointer;
    if (Input::GetMouseButton(0)) {
        glm::vec2 v(pointer.x - m_initialMousePress.x, pointer.y - m_initialMousePress.y);
        // A drag from (0.5, 0.5) to (0.8, 0.9) gives (0.3, 0.4), normalised to (0.6, 0.8). On the
        // press frame the offset is zero, and normalising that would divide by zero.
        v = glm::length(v) > 0.00001f ? glm::normalize(v) : glm::vec2(0.0f);
        m_directionVec = glm::vec3(v.x, 0.0f, v.y);
    }
    if (engine::DebugLines::enabled()) engine::DebugLines::DrawRay(transform()->position(), m_directionVec * 100.0f, {1, 0, 0, 1});
}

void InfinityControls::FixedUpdate() { MoveInDirection(m_directionVec); }

void InfinityControls::MoveInDirection(glm::vec3 dir) {
    // The exact comparison works because Update writes a true zero when there is no drag.
    if (dir == glm::vec3(0.0f) || !m_body) return;
    const float sign = static_cast<float>(static_cast<int>(m_direction)) < 0 ? -1.0f : 1.0f;
    m_body->AddForce(dir * m_speed * sign * engine::Time::fixedDeltaTime(), engine::ForceMode::Force);
    if (!m_setLookAt) return;
    // Facing along the steering direction (+z is forward in this left-handed world), world up.
    const glm::vec3 forward = glm::normalize(glm::vec3(dir.x * sign, 0.0f, dir.z * sign));
    // Forward is horizontal and non-zero, so its cross product with world up cannot vanish.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::quat target = glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
    engine::Transform* t = transform();
    // The share applies to the angle still left: at 0.5, a 90 degree turn leaves 45 after one step
    // and 22.5 after two. Clamping keeps the turn from overshooting.
    t->setRotation(glm::slerp(t->rotation(), target, std::clamp(m_rotationLerp, 0.0f, 1.0f)));
}
