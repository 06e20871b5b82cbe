#pragma once
// WindowSystem: the window service of a non-headless engine, first in every frame. It shows the
// frame drawn last time, then reads the window's events: closing (or SIGINT / SIGTERM) quits the
// engine, losing focus or minimising pauses it and getting them back resumes it, a resize changes
// the game screen; mouse, touch and keys go to the input system through an SdlInputSource.
// The window is the one the application opened (GameWindow::Current()), else one it opens itself.
#include <memory>

#include "platform/front_end/game_window.h"
#include "platform/runtime/frame_system.h"

namespace engine {

class Engine;
class SdlInputSource;

class WindowSystem final : public FrameSystem {
public:
    static constexpr int kOrder = 5;  // before the input system
    WindowSystem(Engine& engine, GameWindow& window, std::unique_ptr<GameWindow> owned);
    ~WindowSystem() override;
    static WindowSystem* Get();        // the running engine's, or null (headless)
    static void SetWindowOptions(const WindowOptions& options);  // for the windows it opens itself (before the engine starts)
    static const WindowOptions& windowOptions();

    void SampleInput() override;       // present, then handle events
    void PumpEvents();                 // handles every waiting SDL event now
    GameWindow& window() { return m_window; }
    bool minimized() const { return m_minimized; }

private:
    void AttachInput();
    void ApplyPause();
    void SyncScreen();  // the game screen follows the window's size
    Engine& m_engine;
    GameWindow& m_window;
    std::unique_ptr<GameWindow> m_owned;  // set when this system opened the window
    SdlInputSource* m_input = nullptr;    // owned by the input system
    bool m_inputAttached = false;
    bool m_focused = true, m_minimized = false, m_background = false;
    glm::ivec2 m_screen{0};  // the size last given to Screen
};

}  // namespace engine
