#pragma once
// PatternMovement: one timed movement of a transform: a rotation, scale or position change
// between m_initial and m_end, a ride along a Spline, or a pure delay. The pass eases through
// m_curve, may repeat m_loops more times (negative: for ever), ping-pong and play backwards; at
// its end the callback receives the time by which the last frame overshot, so a follower can start
// without losing time.
//   { "type": "PatternMovement", "m_type": "POSITION", "m_initial": [0,0,0], "m_end": [0,2,0],
//     "m_duration": 1, "m_curve": {"preset": "linear", "from": [0,0], "to": [1,1]}, "m_playAtStart": true }
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/base_behaviour.h"
#include "gameplay_kit/motion/spline.h"
#include "platform/animation/animation_curve.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace TBGameplay {

class PatternMovement : public TBCore::BaseBehaviour {
public:
    enum class TYPE { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    enum class DirectionVector { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };
    using Callback = std::function<void(float overshoot)>;

    PatternMovement();
    void Awake() override;   // a Pattern on the same object takes over start-up and repeats
    void Start() override;   // plays by itself when m_playAtStart
    void Update() override;  // advances the clock and applies the value (see the .cpp)

    void Play(Callback callback, float timeOffset = 0, float speedMultiplier = 1);
    void PlayBackwards(Callback callback, float timeOffset = 0, float speedMultiplier = 1);
    void Pause();                                   // stops advancing; a later Play restarts the clock
    void Stop(bool reset = true);                   // stops; reset puts the object back at the start value
    void SetMovementTarget(engine::Transform* target) { m_MovementTransform = target; }
    void SetLoops(int loops) { m_loops = loops; }   // from the next play on

    int Loops() const { return m_loops; }
    TYPE PatternType() const { return m_type; }
    TYPE GetPatternType() const { return m_type; }
    bool PlayAtStart() const { return m_playAtStart; }
    float Duration() const { return m_duration; }
    glm::vec3 Initial() const { return m_initial; }
    glm::vec3 End() const { return m_end; }
    glm::vec3 GetStart() const { return m_initial; }
    glm::vec3 GetEnd() const { return m_end; }
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector v) { m_rotationDirectionVector = v; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool on) { m_orientateToSplineDirection = on; }

    glm::vec3 GetSplinePoint(float t) const;        // m_spline's point (zero without a spline)
    glm::vec3 GetSplineDirection(float t) const;    // m_spline's normalised velocity
    int GetSplineCount() const;                     // m_spline's curve count
    glm::vec4 GetSplineDirectionColour() const { return m_directionColour; }

    // Editing helpers: read the moved object's current pose into the start or end value.
    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    void SetPositionInitial(glm::vec3 v) { m_initial = v; }
    void SetPositionEnd(glm::vec3 v) { m_end = v; }
    void ApplyOffset(glm::vec3 v) { m_initial += v; m_end += v; }
    void SetEditorValues(glm::vec4 colour) { m_directionColour = colour; }

    // Run-time state, for tests and tools.
    bool active() const { return m_active; }
    float timer() const { return m_timer; }
    bool internalReversed() const { return m_internalReversed; }
    int currentLoops() const { return m_currentLoops; }
    float timeOffset() const { return m_timeOffset; }
    bool pingpong() const { return m_pingpong; }

    static void Reflect(engine::TypeBuilder<PatternMovement>& t);

private:
    void Begin(Callback callback, bool reversed, float timeOffset, float speedMultiplier);
    void Apply(float ratio);
    void FaceAlongSpline(float s);
    glm::vec3 Interpolated(float ratio) const;
    engine::Transform* Moved() const;

    TYPE m_type = TYPE::DELAY;
    glm::vec3 m_initial{0.0f};
    glm::vec3 m_end{1.0f};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 0.0f;
    int m_loops = 0;
    engine::AnimationCurve m_curve;
    float m_initialTime = 0.0f;
    float m_timeOffset = 0.0f;
    bool m_playAtStart = false;
    engine::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    glm::vec4 m_directionColour{0, 1, 0, 1};
    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    int m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 0.0f;
    engine::Ref<engine::Transform> m_MovementTransform;
    bool m_reportedNoSpline = false;
    long long m_heldFrame = -1;         // started from an end callback in this frame: do not advance again
    static bool s_inEndCallback;
};

}  // namespace TBGameplay
