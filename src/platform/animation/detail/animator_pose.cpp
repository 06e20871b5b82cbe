/*
 * Binds a clip's curves to what they drive below a root object and writes their sampled values
 * there. Apply is the way in: it calls Bind when the clip or its revision differs from the one
 * last bound, then writes transforms, component values and active flags in that order. Bind
 * resolves paths and properties into three target lists, so later frames only sample. Those lists
 * hold indices into the clip's curves and are valid only for that revision.
 */
#include "platform/animation/detail/animator_pose.h"

#include <algorithm>
#include <cstring>

#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/scene/transform.h"

namespace engine {
namespace {

using Channel = AnimationBindings::Channel;

// The slots fall in threes, position at 0, Euler at 3 and scale at 6, matching the starts Apply
// passes to Gather. Bind indexes with the result unchecked, so channels that give -1 must be
// handled before the call.
int TransformSlot(Channel c) {
    switch (c) {
        case Channel::PositionX: return 0;
        case Channel::PositionY: return 1;
        case Channel::PositionZ: return 2;
        case Channel::EulerX: return 3;
        case Channel::EulerY: return 4;
        case Channel::EulerZ: return 5;
        case Channel::ScaleX: return 6;
        case Channel::ScaleY: return 7;
        case Channel::ScaleZ: return 8;
        default: return -1;
    }
}

// With several matching components the first live one in the object's order is driven.
Component* FindComponentOfType(SceneObject* o, const std::string& typeName) {
    const TypeInfo* wanted = TypeRegistry::Get().Find(typeName);
    if (!wanted || !wanted->fromObject) return nullptr;
    for (const auto& c : o->components())
        if (!c->IsDestroyed() && wanted->fromObject(c.get())) return c.get();
    return nullptr;
}

// Writes the animated parts of one vector (slots start..start+2), keeping the others.
bool Gather(const int* curves, int start, const AnimationClip* clip, float time, glm::vec3& v) {
    bool any = false;
    for (int i = 0; i < 3; ++i)
        if (int c = curves[start + i]; c >= 0) {
            v[i] = clip->Sample(c, time);
            any = true;
        }
    return any;
}

}  // namespace

void AnimatorPose::Warn(SceneObject* root, const AnimationClip* clip, const ClipCurve& curve, const std::string& problem) {
    // Bind does not reset this flag, so changing clips does not bring the warning back.
    if (m_warned) return;
    m_warned = true;
    Log::Warning("Animator on \"{}\": clip \"{}\" animates {} of \"{}\", {}; that curve is ignored (later problems of this animator are not reported)",
                 root->name(), clip->name(), curve.property, curve.path.empty() ? root->name() : curve.path, problem);
}

void AnimatorPose::Bind(SceneObject* root, const AnimationClip* clip) {
    m_clip = clip;
    m_revision = clip ? clip->revision() : 0;
    m_transforms.clear();
    m_components.clear();
    m_actives.clear();
    if (!clip) return;
    const auto& curves = clip->curves();
    for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
        const ClipCurve& c = curves[i];
        if (c.target.channel == Channel::None) continue;  // rejected when the clip loaded
        Transform* t = c.path.empty() ? root->transform() : root->transform()->Find(c.path);
        if (!t) {
            Warn(root, clip, c, "which is not there");
            continue;
        }
        SceneObject* target = t->gameObject();
        if (c.target.channel == Channel::Active) {
            m_actives.push_back({target, i});
        } else if (c.target.channel == Channel::ComponentFloat) {
            Component* comp = FindComponentOfType(target, c.target.componentType);
            if (!comp) {
                Warn(root, clip, c, "which has no " + c.target.componentType);
                continue;
            }
            m_components.push_back({comp, c.target.setter, i});
        } else {
            // Curves on the same transform share one entry, so its x and y positions go out in a
            // single write.
            auto it = std::find_if(m_transforms.begin(), m_transforms.end(), [t](const TransformTarget& x) { return x.transform.get() == t; });
            if (it == m_transforms.end()) {
                m_transforms.push_back({t});
                it = m_transforms.end() - 1;
                it->isRoot = t == root->transform();
            }
            // If two curves drive the same channel of one transform, the later one replaces the
            // earlier here.
            it->curves[TransformSlot(c.target.channel)] = i;
        }
    }
}

const glm::quat& AnimatorPose::Turn(TransformTarget& target, int axis, float degrees) {
    const uint8_t bit = static_cast<uint8_t>(1u << axis);
    // The bit is needed because turnDegrees starts at 0: without it a first angle of 0 would match
    // and return a turn that was never computed.
    if (!(target.haveTurns & bit) || std::memcmp(&degrees, &target.turnDegrees[axis], sizeof degrees) != 0) {
        target.turnDegrees[axis] = degrees;
        target.turns[axis] = Transform::AxisTurn(axis, degrees);
        target.haveTurns |= bit;
    }
    return target.turns[axis];
}

glm::quat AnimatorPose::Rotation(TransformTarget& target, const glm::vec3& e) {
    // The last angles turned by any pose on this thread: animators in step with others (the
    // cogs of a level) turn the same angles one after the other.
    thread_local glm::vec3 s_euler{0.0f};
    thread_local glm::quat s_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    thread_local bool s_have = false;
    // Returning early leaves the target's per-axis turns as they were, which is fine because Turn
    // checks each against its own stored angle.
    if (s_have && std::memcmp(&e, &s_euler, sizeof e) == 0) return s_rotation;
    // As Transform::EulerToQuat: Y * X * Z.
    s_rotation = Turn(target, 1, e.y) * Turn(target, 0, e.x) * Turn(target, 2, e.z);
    s_euler = e;
    s_have = true;
    return s_rotation;
}

void AnimatorPose::Apply(SceneObject* root, const AnimationClip* clip, float time) {
    if (!root) return;
    // Invalidate nulls m_clip, so even the same clip is bound again after a state is entered.
    if (clip != m_clip || (clip && clip->revision() != m_revision)) Bind(root, clip);
    if (!clip) return;
    for (TransformTarget& target : m_transforms) {
        Transform* t = target.isRoot ? root->transform() : target.transform.get();
        if (!t) continue;
        // Written only when the value moved, so a resting pose does not mark the transform changed.
        glm::vec3 p = t->localPosition();
        if (Gather(target.curves, 0, clip, time, p) && p != t->localPosition()) t->setLocalPosition(p);
        bool allEuler = target.curves[3] >= 0 && target.curves[4] >= 0 && target.curves[5] >= 0;
        // Gather overwrites all three angles when each has a curve, so the current ones are read
        // only when some axis must keep its value.
        glm::vec3 e = allEuler ? glm::vec3(0.0f) : t->localEulerAngles();
        if (Gather(target.curves, 3, clip, time, e)) {
            // The same angles as last time (a resting or held pose) give the same rotation.
            if (!target.haveRotation || std::memcmp(&e, &target.lastEuler, sizeof e) != 0) {
                target.lastEuler = e;
                target.lastRotation = Rotation(target, e);
                target.haveRotation = true;
            }
            const glm::quat& q = target.lastRotation;
            // Compared with the transform itself, not the cache, so a rotation changed elsewhere
            // is put back even while the angles hold still.
            if (q != t->localRotation()) t->setLocalRotation(q);
        }
        glm::vec3 s = t->localScale();
        if (Gather(target.curves, 6, clip, time, s) && s != t->localScale()) t->setLocalScale(s);
    }
    for (const ComponentTarget& target : m_components)
        if (Component* c = target.component.get()) (*target.setter)(c, clip->Sample(target.curve, time));
    // Activation last: switching objects runs their hooks, which may change anything.
    std::vector<std::pair<Ref<SceneObject>, bool>> switches;
    // Switches are gathered first because a hook may step this animator again and rebuild
    // m_actives during the walk.
    for (const ActiveTarget& target : m_actives)
        if (SceneObject* o = target.object.get()) {
            // Exactly 0.5 counts as inactive.
            bool active = clip->Sample(target.curve, time) > 0.5f;
            if (o->activeSelf() != active) switches.emplace_back(o, active);
        }
    // Only the local list is used from here on, so the loop survives a hook that destroys this
    // pose, and each Ref is checked again in case an earlier switch destroyed its object.
    for (auto& [ref, active] : switches)
        if (SceneObject* o = ref.get()) o->SetActive(active);
}

}  // namespace engine
