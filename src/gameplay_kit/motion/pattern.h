#pragma once
// Pattern: plays every PatternMovement of its object one after another, in component order,
// wrapping to the first or (with m_pingpong) running back through the list. The overshoot of each
// movement becomes the time offset of the next, so a sequence keeps time at any frame rate.
//   { "type": "Pattern", "m_speedMultiplier": 1, "m_timeOffset": 0, "m_pingpong": false, "m_playOnStart": true }
#include <vector>

#include "core/base_behaviour.h"
#include "gameplay_kit/motion/pattern_movement.h"
#include "platform/scene/ref.h"

namespace TBGameplay {

class Pattern : public TBCore::BaseBehaviour {
public:
    void Awake() override;  // collects the movements of this object
    void Start() override;  // first step when m_playOnStart

    void PlayPattern();     // starts the next step of the sequence (the first call: movement 0)
    void StopPattern();     // stops the current movement where it is; the next PlayPattern goes on after it

    int current() const { return m_current; }               // index of the movement last started, -1 before any
    bool backWards() const { return m_backWards; }
    float timeOffset() const { return m_timeOffset; }
    int movementCount() const { return static_cast<int>(m_movements.size()); }
    PatternMovement* movement(int index) const;             // null out of range

    static void Reflect(engine::TypeBuilder<Pattern>& t);

private:
    void NextStep();
    void OnMovementEnded(float overshoot);
    float DurationAt(int index) const;  // 0 for a movement that is gone

    std::vector<engine::Ref<PatternMovement>> m_movements;
    int m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1.0f;
    float m_timeOffset = 0.0f;
    bool m_pingpong = false;
    bool m_playOnStart = true;
    bool m_reportedEmpty = false;
};

}  // namespace TBGameplay
