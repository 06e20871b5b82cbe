/*
 * Ties the SDL window to the engine. A factory registered at start-up borrows the open window or
 * opens one; from then on each frame's SampleInput shows the last picture, drains SDL's queue and
 * brings the game screen up to date. Application events become pause, quit, save or low-memory
 * calls, and what is left goes to the input source. Three flags (focus, minimised, background)
 * together decide whether the game is paused.
 */
#include "platform/front_end/window_system.h"

#include "platform/device/system_events.h"

#include <SDL.h>

#include "platform/engine/engine.h"
#include "platform/front_end/sdl_input_source.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/project_settings.h"
#include "platform/storage/stored_settings.h"

namespace engine {
namespace {

WindowOptions& Options() {
    static WindowOptions options;
    return options;
}

std::unique_ptr<FrameSystem> MakeWindowSystem(EngineHub&) {
    Engine& engine = Engine::Current();
    if (engine.config().headless) return nullptr;
    // A window that is already open is only borrowed: the null owner leaves its lifetime to
    // whoever opened it.
    if (GameWindow* open = GameWindow::Current()) return std::make_unique<WindowSystem>(engine, *open, nullptr);
    auto window = GameWindow::Open(Options(), engine.project().screenSize);
    // The engine then runs without this system, so Get() returns null and callers must check it.
    if (!window) return nullptr;
    GameWindow& w = *window;
    return std::make_unique<WindowSystem>(engine, w, std::move(window));
}

// Runs during static initialisation, so the factory is listed before an engine made in main looks
// for it.
const bool s_registered = RegisterSystemFactory(WindowSystem::kOrder, MakeWindowSystem);

}  // namespace

WindowSystem::WindowSystem(Engine& engine, GameWindow& window, std::unique_ptr<GameWindow> owned)
    : m_engine(engine), m_window(window), m_owned(std::move(owned)) {
    Application::setFocused(true);
}

WindowSystem::~WindowSystem() = default;

void WindowSystem::SetWindowOptions(const WindowOptions& options) { Options() = options; }
const WindowOptions& WindowSystem::windowOptions() { return Options(); }

WindowSystem* WindowSystem::Get() { return Engine::Exists() ? Engine::Current().GetSystem<WindowSystem>() : nullptr; }

// Tried once: without an input system m_input stays null and PumpEvents drops mouse, touch and key
// events.
void WindowSystem::AttachInput() {
    // The input system is installed after this one, so the source joins it on the first frame.
    m_inputAttached = true;
    if (InputSystem* input = InputSystem::Get())
        m_input = static_cast<SdlInputSource*>(input->AddSource(std::make_unique<SdlInputSource>(m_window)));
}

void WindowSystem::SampleInput() {
    m_window.Present();
    // Attached before the pump, so that input already waiting on the first frame is not lost.
    if (!m_inputAttached) AttachInput();
    PumpEvents();
}

void WindowSystem::ApplyPause() {
    // Any one reason keeps the game paused: a window that lost focus and was minimised stays
    // paused after being restored until focus returns too. SetPaused ignores repeats, so the hooks
    // run once per change.
    const bool away = !m_focused || m_minimized || m_background;
    Application::setFocused(!away);
    m_engine.SetPaused(away);
}

void WindowSystem::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            m_engine.Quit();
            continue;
        }
        // A phone may kill a backgrounded application without a quit, and gives a terminating one
        // no time: both pause or quit the game and write the stored settings out at once.
        if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            m_background = true;
            ApplyPause();
            // Saved after the pause hooks have run, so settings they store are written as well.
            StoredSettings::Save();
            continue;
        }
        if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            m_background = false;
            ApplyPause();
            continue;
        }
        if (e.type == SDL_APP_TERMINATING) {
            m_engine.Quit();
            StoredSettings::Save();
            continue;
        }
        if (e.type == SDL_APP_LOWMEMORY) {  // the system asks the application to free memory
            SystemEvents::RaiseLowMemory();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            // Events of other windows must not pause or resize this game.
            if (e.window.windowID != m_window.id()) continue;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; ApplyPause(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; ApplyPause(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: m_minimized = true; ApplyPause(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: m_minimized = false; ApplyPause(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: m_window.OnResized(); break;
                default: break;
            }
            continue;
        }
        // Take ignores events that are not mouse, touch or key.
        if (m_input) m_input->Take(e);
    }
    // Done after the queue is empty, so several size changes in one pump set the resolution once,
    // to the last size.
    SyncScreen();
}

void WindowSystem::SyncScreen() {
    glm::ivec2 logical = m_window.logicalSize();
    if (logical == m_screen) return;
    m_screen = logical;
    Screen::SetResolution(logical.x, logical.y);
}

}  // namespace engine
