#include "gameplay_kit/motion/pattern.h"

#include <cmath>

#include "platform/runtime/log.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(Pattern, "Pattern");

void Pattern::Reflect(engine::TypeBuilder<Pattern>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_speedMultiplier", &Pattern::m_speedMultiplier)
        .Field("m_timeOffset", &Pattern::m_timeOffset)
        .Field("m_pingpong", &Pattern::m_pingpong)
        .Field("m_playOnStart", &Pattern::m_playOnStart)
        .Method("PlayPattern", &Pattern::PlayPattern)
        .Method("StopPattern", &Pattern::StopPattern);
}

void Pattern::Awake() {
    m_movements.clear();
    for (PatternMovement* m : GetComponents<PatternMovement>()) m_movements.emplace_back(m);
}

void Pattern::Start() {
    if (m_playOnStart) NextStep();
}

void Pattern::PlayPattern() { NextStep(); }

void Pattern::StopPattern() {
    if (PatternMovement* m = movement(m_current)) m->Stop(false);
}

PatternMovement* Pattern::movement(int index) const {
    if (index < 0 || index >= static_cast<int>(m_movements.size())) return nullptr;
    return m_movements[static_cast<size_t>(index)].get();
}

float Pattern::DurationAt(int index) const {
    const PatternMovement* m = movement(index);
    return m ? m->Duration() : 0.0f;
}

void Pattern::OnMovementEnded(float overshoot) {
    m_timeOffset = overshoot;
    NextStep();
}

// Advance (wrapping or turning at the ends), then consume the carried offset against the chosen
// movement: a negative offset retries it with the offset moved into it, an offset of at least its
// duration skips it (zero-duration movements are always skipped), anything else starts it.
// Every turn of the walk must bring the offset nearer to zero; a whole pass over the list (both
// ways) without that, as with only zero-duration movements, gives up instead of looping for ever.
void Pattern::NextStep() {
    int count = static_cast<int>(m_movements.size());
    if (count == 0) {
        if (!m_reportedEmpty) engine::Log::Error("Pattern on {}: no PatternMovement on this object", name());
        m_reportedEmpty = true;
        return;
    }
    if (!std::isfinite(m_timeOffset)) {
        engine::Log::Error("Pattern on {}: time offset {} is not a number of seconds; 0 is used", name(), m_timeOffset);
        m_timeOffset = 0.0f;
    }
    int idle = 0;
    const int giveUpAfter = 2 * count + 2;
    while (true) {
        m_current += m_backWards ? -1 : 1;
        if (!m_backWards && m_current >= count) {
            if (m_pingpong) {
                m_backWards = true;
                m_current = count - 1;
            } else {
                m_current = 0;
            }
        } else if (m_backWards && m_current < 0) {
            m_current = 0;
            m_backWards = false;
        }
        float d = DurationAt(m_current);
        float before = std::fabs(m_timeOffset);
        PatternMovement* chosen = movement(m_current);
        if (m_timeOffset < 0.0f) {
            m_timeOffset += d;
            m_current -= 1;
        } else if (m_timeOffset >= d || !chosen) {
            m_timeOffset -= d;
        } else {
            engine::Ref<Pattern> self(this);
            PatternMovement::Callback ended = [self](float overshoot) {
                if (Pattern* p = self.get()) p->OnMovementEnded(overshoot);
            };
            if (m_backWards) chosen->PlayBackwards(std::move(ended), m_timeOffset, m_speedMultiplier);
            else chosen->Play(std::move(ended), m_timeOffset, m_speedMultiplier);
            return;
        }
        idle = std::fabs(m_timeOffset) < before ? 0 : idle + 1;
        if (idle > giveUpAfter) {
            engine::Log::Error("Pattern on {}: no movement with a duration to play; the pattern stops", name());
            m_timeOffset = 0.0f;
            return;
        }
    }
}

}  // namespace TBGameplay
