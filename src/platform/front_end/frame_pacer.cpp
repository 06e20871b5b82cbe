/*
 * Measures frame time on a steady clock and, without vsync, sleeps until the next slot of a fixed
 * schedule.
 */
#include "platform/front_end/frame_pacer.h"

#include <algorithm>
#include <thread>

#include "platform/runtime/application.h"

namespace engine {

FramePacer::FramePacer(bool vsync, int displayRate) : m_vsync(vsync), m_displayRate(displayRate > 0 ? displayRate : 60) {}

int FramePacer::targetRate() const {
    int target = Application::targetFrameRate();
    if (target > 0 && !m_vsync) return target;
    return m_vsync ? 0 : m_displayRate;
}

float FramePacer::Tick() {
    Clock::time_point now = Clock::now();
    if (!m_started) {
        m_started = true;
        m_last = m_next = now;
        return 1.0f / 60.0f;
    }
    if (int rate = targetRate(); rate > 0) {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // Slots are counted from the previous slot, not from now, so late wake-ups do not add up.
        // At 50 frames per second the period is 20 ms, and arriving more than 20 ms past the slot
        // restarts the schedule.
        m_next += period;
        if (m_next < now - period) m_next = now;  // far behind (a stall): start over instead of racing to catch up
        if (m_next > now) std::this_thread::sleep_until(m_next);
        now = Clock::now();
    }
    float dt = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    return std::max(dt, 0.0f);
}

}  // namespace engine
