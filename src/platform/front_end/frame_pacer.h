#pragma once
// FramePacer: the real time between frames of a window run, and the wait that holds the frame rate
// when the swap does not wait for the display: Application::targetFrameRate when set, else the
// display's rate. With vsync the swap itself paces the loop and the pacer only measures.
#include <chrono>

namespace engine {

class FramePacer {
public:
    FramePacer(bool vsync, int displayRate);
    float Tick();                      // waits for this frame's slot; seconds since the previous Tick (1/60 the first time)
    int targetRate() const;            // frames per second it holds (0: vsync or unlimited)

private:
    using Clock = std::chrono::steady_clock;
    bool m_vsync;
    int m_displayRate;
    bool m_started = false;
    Clock::time_point m_last, m_next;
};

}  // namespace engine
