#pragma once
// InputSystem: the input service. At the start of every frame it polls its input sources, takes
// the events pushed by code since the last frame, and applies them to the frame's InputState.
// Pointer and keyboard events are two streams, each applied in order, one change per button or
// key per frame (a second change waits for the next frame, with the rest of its stream).
// It also keeps the screen's size, safe area and density (read through Screen).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/input_state.h"
#include "platform/input/screen.h"
#include "platform/runtime/frame_system.h"
#include "platform/runtime/screen_size.h"

namespace engine {

class InputSystem final : public FrameSystem {
public:
    explicit InputSystem(EngineHub& engine);
    ~InputSystem() override;
    static InputSystem* Get();  // the running engine's, or null when no engine runs

    void SampleInput() override;

    InputSource* AddSource(std::unique_ptr<InputSource> source);  // polled every frame from the next one on
    void RemoveSource(InputSource* source);                       // destroys it; its queued events stay
    bool AddScriptFile(const std::string& path);                  // a ScriptedInputSource from a file; false when unusable
    void Push(const InputEvent& event);                           // applied at the next frame's start, after queued ones
    int queuedEventCount() const { return static_cast<int>(m_queue.size()); }  // waiting for a later frame

    const InputState& state() const { return m_state; }
    void SetResizeListener(std::function<void()> listener) { m_resized = std::move(listener); }  // after Screen::SetResolution (the UI lays out)

private:
    friend class Screen;
    struct ScreenData {  // what Screen reads and sets
        int width = ScreenSize::kDefaultWidth, height = ScreenSize::kDefaultHeight;  // logical pixels
        float dpi = 160.0f;
        bool safeAreaSet = false;
        Rect safeArea;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
    };
    static const ScreenData& CurrentScreen();  // the running system's, else the defaults
    static glm::vec2 ScreenPixels();  // the screen size source while this system runs
    void NotifyResized() { if (m_resized) m_resized(); }

    struct SourceEntry {
        std::unique_ptr<InputSource> source;
        double addedAt = 0;
    };
    EngineHub* m_engine;
    std::vector<SourceEntry> m_sources;
    std::vector<InputEvent> m_queue;  // events not yet applied, oldest first
    std::vector<InputEvent> m_later;  // room for the ones that wait, kept between frames
    std::vector<InputEvent> m_polled;
    InputState m_state;
    ScreenData m_screen;
    std::function<void()> m_resized;
};

}  // namespace engine
