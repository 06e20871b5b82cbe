/*
 * Opens the one SDL window with its OpenGL context and converts between window units and the
 * game's logical pixels. Open takes the video subsystem, window and context in that order, and the
 * destructor gives them back in reverse. The scale fixed at opening drives OnResized, whose result
 * the two coordinate conversions use. FrameDrawn marks a frame as waiting and Present swaps it.
 */
#include "platform/front_end/game_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/front_end/sdl_context.h"
#include "platform/runtime/log.h"

namespace engine {

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    float logicalPerWindow = 1.0f;  // logical pixels per window unit (fixed at opening)
    glm::ivec2 logical{0};
};

namespace {

// Not owned: the caller of Open holds the window, and the destructor clears this so that another
// can be opened.
GameWindow* g_current = nullptr;

// Mesa's drivers are unloaded when the context goes; pinning them keeps their allocations readable
// for leak checkers (and costs nothing otherwise).
void PinGlDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            // RTLD_NOLOAD restricts this to libraries already in the process, and RTLD_NODELETE
            // keeps them mapped for good, so the returned handle need not be kept.
            if (name && *name && (std::strstr(name, "_dri.so") || std::strstr(name, "libGLX_mesa") || std::strstr(name, "libgallium") ||
                                  std::strstr(name, "libLLVM")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, glm::ivec2 screenSize) {
    if (g_current) {
        Log::Error("Window: a window is already open");
        return nullptr;
    }
    if (options.width <= 0 || options.height <= 0) {
        Log::Error("Window: size {} x {} refused (both sides must be positive)", options.width, options.height);
        return nullptr;
    }
    if (!SdlContext::Acquire(SdlSubsystem::Video)) return nullptr;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.glEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.glEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl->window) {
        Log::Error("Window: cannot open a {} x {} window ({})", options.width, options.height, SDL_GetError());
        // Each failure after Acquire must release the subsystem by hand, because no GameWindow
        // exists yet whose destructor would do it.
        SdlContext::Release(SdlSubsystem::Video);
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        Log::Error("Window: no {} context ({})", options.glEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        SDL_DestroyWindow(impl->window);
        SdlContext::Release(SdlSubsystem::Video);
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Comes after context creation, since by then the driver libraries are loaded and can be
    // found.
    PinGlDrivers();
    // True only if SDL accepts the interval and also reports it back, so a driver that refuses
    // leaves vsync false.
    impl->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    int w = 0, h = 0;
    SDL_GetWindowSize(impl->window, &w, &h);
    // Uses the height the window really got, which may differ from the request. A screen height of
    // 1600 on an 800-unit window gives 2.0; without a positive height on both sides the scale is
    // 1.0.
    impl->logicalPerWindow = h > 0 && screenSize.y > 0 ? static_cast<float>(screenSize.y) / static_cast<float>(h) : 1.0f;
    std::unique_ptr<GameWindow> window(new GameWindow(std::move(impl)));
    window->OnResized();
    g_current = window.get();
    SetCurrent(window.get());
    return window;
}

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

GameWindow::~GameWindow() {
    if (g_current == this) g_current = nullptr;
    SetCurrent(nullptr);
    SDL_GL_DeleteContext(m->context);
    SDL_DestroyWindow(m->window);
    SdlContext::Release(SdlSubsystem::Video);
}

GameWindow* GameWindow::Current() { return g_current; }

glm::ivec2 GameWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m->window, &w, &h);
    return {w, h};
}

glm::ivec2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m->window, &w, &h);
    return {w, h};
}

glm::ivec2 GameWindow::logicalSize() const { return m->logical; }

void GameWindow::OnResized() {
    glm::ivec2 s = size();
    // At scale 2.0 a 400 x 800 window gives 800 x 1600. The lower bound of 1 keeps the logical
    // size positive when the window reports zero.
    m->logical = {std::max(1, static_cast<int>(std::lround(s.x * m->logicalPerWindow))),
                  std::max(1, static_cast<int>(std::lround(s.y * m->logicalPerWindow)))};
}

glm::vec2 GameWindow::WindowToScreen(glm::vec2 p) const {
    glm::ivec2 s = size();
    // A zero side would divide by zero below. For a 400 x 800 window showing 800 x 1600, point (0,
    // 0) gives x = 0.5 * 800 / 400 = 1 and y = 799.5 * 1600 / 800 = 1599.
    if (s.x <= 0 || s.y <= 0) return {0, 0};
    // Pixel centres: window row 0 is the top row, logical y grows upwards.
    return {(p.x + 0.5f) * m->logical.x / s.x, (s.y - p.y - 0.5f) * m->logical.y / s.y};
}

glm::vec2 GameWindow::NormalizedToScreen(glm::vec2 n) const { return {n.x * m->logical.x, (1.0f - n.y) * m->logical.y}; }

bool GameWindow::vsync() const { return m->vsync; }

int GameWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(m->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

unsigned GameWindow::id() const { return SDL_GetWindowID(m->window); }

void GameWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(m->window, title.c_str()); }

void GameWindow::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Window: size {} x {} refused (both sides must be positive)", width, height);
        return;
    }
    SDL_SetWindowSize(m->window, width, height);
    OnResized();
}

void GameWindow::MakeCurrent() { SDL_GL_MakeCurrent(m->window, m->context); }

void GameWindow::Present() {
    // After a swap the back buffer's content is undefined, so without a newly drawn frame nothing
    // is swapped.
    if (!m_framePending) return;
    m_framePending = false;
    SDL_GL_SwapWindow(m->window);
}

}  // namespace engine
