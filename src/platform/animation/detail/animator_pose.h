#pragma once
// AnimatorPose: a clip's curves bound to the objects and components they drive below one
// animator, and the writing of sampled values.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animation_bindings.h"
#include "platform/animation/animation_clip.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace engine {

class AnimatorPose {
public:
    void Invalidate() { m_clip = nullptr; }  // bind again at the next Apply
    void Apply(SceneObject* root, const AnimationClip* clip, float clipTime);  // writes every bound curve's value

private:
    void Bind(SceneObject* root, const AnimationClip* clip);
    void Warn(SceneObject* root, const AnimationClip* clip, const ClipCurve& curve, const std::string& problem);

    struct TransformTarget {
        Ref<Transform> transform;  // unused for the root's own (it lives as long as the animator)
        bool isRoot = false;
        int curves[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};  // position xyz, Euler xyz, scale xyz
        glm::vec3 lastEuler{0.0f};  // the angles last turned into a rotation, and that rotation
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool haveRotation = false;
        // Each axis's last angle and turn: an axis held still (most spin about one) is not turned again.
        uint8_t haveTurns = 0;  // bit per axis
        float turnDegrees[3] = {0.0f, 0.0f, 0.0f};
        glm::quat turns[3]{};
    };
    static const glm::quat& Turn(TransformTarget& target, int axis, float degrees);
    static glm::quat Rotation(TransformTarget& target, const glm::vec3& euler);  // Transform::EulerToQuat(euler)
    struct ComponentTarget {
        Ref<Component> component;
        const AnimationBindings::FloatSetter* setter;
        int curve;
    };
    struct ActiveTarget {
        Ref<SceneObject> object;
        int curve;
    };

    const AnimationClip* m_clip = nullptr;
    unsigned m_revision = 0;
    std::vector<TransformTarget> m_transforms;
    std::vector<ComponentTarget> m_components;
    std::vector<ActiveTarget> m_actives;
    bool m_warned = false;  // one binding warning per animator
};

}  // namespace engine
