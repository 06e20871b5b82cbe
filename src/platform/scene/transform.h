#pragma once
// Transform: position, rotation and scale of a scene object, relative to its parent.
// Rotations are quaternions; Euler angles are degrees applied Z, then X, then Y.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/scene/component.h"

namespace engine {

class Transform final : public Component {
public:
    // Local pose (relative to the parent).
    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    // Directions and conversions.
    glm::vec3 forward() const;  // +Z
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;        // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;           // rotation and scale
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);  // null: becomes a root of its scene
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;  // child by name, "a/b" for deeper ones
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;  // true for itself too
    Transform* root() const;

    // Change tracking: grows whenever this pose or a parent's changes.
    uint64_t changeStamp() const { return m_changeStamp; }

    static glm::quat EulerToQuat(const glm::vec3& degrees);  // AxisTurn(1, y) * AxisTurn(0, x) * AxisTurn(2, z)
    static glm::quat AxisTurn(int axis, float degrees);      // about X (0), Y (1) or Z (2)
    static glm::vec3 QuatToEuler(const glm::quat& q);  // degrees, each in [0, 360)

private:
    friend class SceneLink;
    void MarkChanged();  // after a hierarchy change
    void UpdateWorld() const;  // the world matrix, rotation and scale from the parent's and the local pose

    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    // World pose, computed together when asked after a change of this pose or a parent's; the
    // inverse matrix only when asked (points brought into this space, children placed in world space).
    mutable glm::mat4 m_world{1.0f};
    mutable glm::mat4 m_worldInverse{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_worldScale{1.0f};
    mutable bool m_worldDirty = true;    // also true for every descendant while true here
    mutable bool m_inverseValid = false;
    uint64_t m_changeStamp = 1;
    uint64_t m_eventsVersion = ~0ull;  // the object's componentsVersion when m_anyWantsEvents was found
    bool m_anyWantsEvents = false;     // a component of the object wants transform events
};

}  // namespace engine
