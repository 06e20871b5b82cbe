#include "gameplay_kit/motion/pattern_movement.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "gameplay_kit/motion/direction_axis.h"
#include "gameplay_kit/motion/pattern.h"
#include "platform/content/field_codec.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(PatternMovement, "PatternMovement");

void PatternMovement::Reflect(engine::TypeBuilder<PatternMovement>& t) {
    engine::RegisterEnumNames(typeid(TYPE), {{"DELAY", 0}, {"ROTATION", 1}, {"SCALE", 2}, {"POSITION", 3}, {"SPLINE", 4}});
    engine::RegisterEnumNames(typeid(DirectionVector), {{"UP", 0}, {"DOWN", 1}, {"FORWARD", 2}, {"BACKWARD", 3}, {"LEFT", 4}, {"RIGHT", 5}});
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_type", &PatternMovement::m_type)
        .Field("m_initial", &PatternMovement::m_initial)
        .Field("m_end", &PatternMovement::m_end)
        .Field("m_pingpong", &PatternMovement::m_pingpong)
        .Field("m_reversed", &PatternMovement::m_reversed)
        .Field("m_duration", &PatternMovement::m_duration)
        .Field("m_loops", &PatternMovement::m_loops)
        .Field("m_curve", &PatternMovement::m_curve)
        .Field("m_initialTime", &PatternMovement::m_initialTime)
        .Field("m_timeOffset", &PatternMovement::m_timeOffset)
        .Field("m_playAtStart", &PatternMovement::m_playAtStart)
        .Field("m_spline", &PatternMovement::m_spline)
        .Field("m_rotationDirectionVector", &PatternMovement::m_rotationDirectionVector)
        .Field("m_orientateToSplineDirection", &PatternMovement::m_orientateToSplineDirection)
        .Field("m_directionColour", &PatternMovement::m_directionColour)
        .Field("m_MovementTransform", &PatternMovement::m_MovementTransform)
        .Method("Pause", &PatternMovement::Pause)
        .Method("Stop", &PatternMovement::Stop)
        .Method("SetLoops", &PatternMovement::SetLoops);
}

bool PatternMovement::s_inEndCallback = false;

// Without a curve from the scene the movement runs linearly from start to end.
PatternMovement::PatternMovement() : m_curve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

void PatternMovement::Awake() {
    if (GetComponent<Pattern>()) {
        m_playAtStart = false;
        m_loops = 0;
        m_timeOffset = 0.0f;
        m_pingpong = false;
    }
}

void PatternMovement::Start() {
    if (m_playAtStart) Play(nullptr, m_timeOffset, 1.0f);
}

void PatternMovement::Begin(Callback callback, bool reversed, float timeOffset, float speedMultiplier) {
    m_callback = std::move(callback);
    m_active = true;
    m_internalReversed = reversed;
    m_currentLoops = m_loops;
    m_timer = m_initialTime + timeOffset;
    m_speedMultiplier = speedMultiplier;
    // A follower started by another movement's end callback receives that frame's overshoot as its
    // time offset; advancing it again in the same frame would count that time twice.
    m_heldFrame = s_inEndCallback ? engine::Time::frameCount() : -1;
}

void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), m_reversed, timeOffset, speedMultiplier);
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), !m_reversed, timeOffset, speedMultiplier);
}

void PatternMovement::Pause() { m_active = false; }

void PatternMovement::Stop(bool reset) {
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset) return;
    engine::Transform* moved = Moved();
    if (!moved) return;
    switch (m_type) {
        case TYPE::ROTATION: moved->setLocalEulerAngles(m_initial); break;
        case TYPE::SCALE: moved->setLocalScale(m_initial); break;
        case TYPE::POSITION: moved->setLocalPosition(m_initial); break;
        case TYPE::SPLINE:
            if (const Spline* spline = m_spline.get()) moved->setLocalPosition(spline->GetPoint(0.0f));
            moved->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            break;
        case TYPE::DELAY: break;
    }
}

engine::Transform* PatternMovement::Moved() const {
    if (engine::Transform* target = m_MovementTransform.get()) return target;
    return gameObject() ? transform() : nullptr;
}

// One frame: advance the clock, apply the value, then end the pass in the same frame when the
// clock reached its end. A pass that started part-way (m_initialTime) wraps to the curve's start
// once it passes the duration. The ratio never exceeds 1, so a pass from time 0 ends exactly on
// the curve's end value.
void PatternMovement::Update() {
    if (!m_active || m_heldFrame == engine::Time::frameCount()) return;
    float end = m_duration + m_initialTime;
    if (m_timer < end) {
        m_timer += engine::Time::deltaTime() * m_speedMultiplier;
        float phase = m_timer;
        if (phase > m_duration && m_initialTime > 0.0f) phase -= m_duration;
        if (m_type != TYPE::DELAY) Apply(m_duration > 0.0f ? std::min(phase / m_duration, 1.0f) : 1.0f);
    }
    if (m_timer >= end) {
        float overshoot = m_timer - end;
        if (m_currentLoops != 0) {
            m_currentLoops -= 1;
            m_timer = overshoot + m_initialTime;
            if (m_pingpong) m_internalReversed = !m_internalReversed;
        } else {
            m_active = false;
            // A copy: the callback may start this movement again and replace m_callback.
            if (Callback callback = m_callback) {
                bool outer = s_inEndCallback;
                s_inEndCallback = true;
                callback(overshoot);
                s_inEndCallback = outer;
            }
        }
    }
}

glm::vec3 PatternMovement::Interpolated(float ratio) const {
    float f = std::clamp(m_curve.Evaluate(ratio), 0.0f, 1.0f);
    const glm::vec3& from = m_internalReversed ? m_end : m_initial;
    const glm::vec3& to = m_internalReversed ? m_initial : m_end;
    return from + (to - from) * f;
}

void PatternMovement::Apply(float ratio) {
    engine::Transform* moved = Moved();
    if (!moved) return;
    switch (m_type) {
        case TYPE::ROTATION: moved->setLocalRotation(engine::Transform::EulerToQuat(Interpolated(ratio))); break;
        case TYPE::SCALE: moved->setLocalScale(Interpolated(ratio)); break;
        case TYPE::POSITION: moved->setLocalPosition(Interpolated(ratio)); break;
        case TYPE::SPLINE: {
            const Spline* spline = m_spline.get();
            if (!spline) {
                if (!m_reportedNoSpline) engine::Log::Error("PatternMovement on {}: SPLINE movement without a spline", name());
                m_reportedNoSpline = true;
                return;
            }
            // Reversal mirrors the pass in time before the curve (for the other types the end
            // values are swapped after it).
            float s = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
            moved->setLocalPosition(spline->GetPoint(s));
            if (m_orientateToSplineDirection) FaceAlongSpline(s);
            break;
        }
        case TYPE::DELAY: break;
    }
}

// The aimed point is the object's local position plus the spline direction, both in the parent's
// space (the spline and the moved object share it), brought into world space for LookAt.
void PatternMovement::FaceAlongSpline(float s) {
    engine::Transform* moved = Moved();
    glm::vec3 up = DirectionAxis(*moved, static_cast<int>(m_rotationDirectionVector));
    glm::vec3 aim = moved->localPosition() + GetSplineDirection(s);
    if (engine::Transform* parent = moved->parent()) aim = parent->TransformPoint(aim);
    moved->LookAt(aim, up);
}

glm::vec3 PatternMovement::GetSplinePoint(float t) const {
    const Spline* spline = m_spline.get();
    return spline ? spline->GetPoint(t) : glm::vec3(0.0f);
}

glm::vec3 PatternMovement::GetSplineDirection(float t) const {
    const Spline* spline = m_spline.get();
    if (!spline) return glm::vec3(0.0f);
    glm::vec3 v = spline->GetVelocity(t);
    float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

int PatternMovement::GetSplineCount() const {
    const Spline* spline = m_spline.get();
    return spline ? spline->CurveCount() : 0;
}

void PatternMovement::GrabRotationInitial() { if (engine::Transform* m = Moved()) m_initial = m->localEulerAngles(); }
void PatternMovement::GrabRotationEnd() { if (engine::Transform* m = Moved()) m_end = m->localEulerAngles(); }
void PatternMovement::GrabScaleInitial() { if (engine::Transform* m = Moved()) m_initial = m->localScale(); }
void PatternMovement::GrabScaleEnd() { if (engine::Transform* m = Moved()) m_end = m->localScale(); }

}  // namespace TBGameplay
