#pragma once
// GameWindow: the SDL window with its OpenGL 3.3 core context, the surface the GL backend draws on.
// The game screen (Screen, in logical pixels) is the project's screen size at the window's first
// size and follows the window's shape when it is resized: logical = window size x (screen height /
// first window height). A frame drawn in one engine frame is shown (swapped) at the start of the next.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/front_end/window_options.h"
#include "platform/render/render_surface.h"

namespace engine {

class GameWindow final : public RenderSurface {
public:
    // Opens a window for a game screen of screenSize logical pixels; null (one error line) when none can open.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, glm::ivec2 screenSize);
    ~GameWindow() override;
    static GameWindow* Current();                   // the open window, or null

    glm::ivec2 size() const;                        // window size (window coordinates)
    glm::ivec2 drawableSize() const override;       // framebuffer pixels
    glm::ivec2 logicalSize() const;                 // the game screen it shows
    glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;   // window point (top-left origin) -> logical pixels (bottom-left origin)
    glm::vec2 NormalizedToScreen(glm::vec2 normalized) const;  // touch position 0..1 (top-left origin) -> logical pixels
    bool vsync() const;                             // the swap waits for the display
    int refreshRate() const;                        // the display's rate in Hz (60 when it does not say)
    unsigned id() const;                            // SDL's window id (for events)
    void SetTitle(const std::string& title);
    void Resize(int width, int height);             // as if the user resized it
    void OnResized();                               // the window code after a size change: recomputes the game screen

    void MakeCurrent() override;
    void FrameDrawn() override { m_framePending = true; }
    bool framePending() const { return m_framePending; }
    void Present();                                 // swaps when a drawn frame waits

private:
    struct Impl;
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
    bool m_framePending = false;
};

}  // namespace engine
