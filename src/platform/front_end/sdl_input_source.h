#pragma once
// SdlInputSource: the window's mouse, touch and keyboard as input events. The window system hands
// it the SDL events it reads at the start of each frame; the input system polls it right after.
#include <vector>

#include "platform/input/input_source.h"

union SDL_Event;

namespace engine {

class GameWindow;

class SdlInputSource final : public InputSource {
public:
    explicit SdlInputSource(const GameWindow& window) : m_window(window) {}
    void Poll(double time, std::vector<InputEvent>& out) override;  // the events taken since the last poll
    bool Take(const SDL_Event& event);  // converts a mouse, touch or key event; false when it is none of those
    void Clear() { m_pending.clear(); }

private:
    const GameWindow& m_window;
    std::vector<InputEvent> m_pending;
    long long m_finger = -1;  // the touch that acts as the primary pointer (-1: none)
};

}  // namespace engine
