#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/scripted_input_source.h"
#include "platform/runtime/engine_hub.h"
#include "platform/scene/project_settings.h"

namespace engine {

namespace {
InputSystem* g_current = nullptr;  // one engine runs at a time; read many times a frame
}  // namespace

static const bool s_registered = RegisterSystemFactory(kInputSystem, [](EngineHub& e) { return std::make_unique<InputSystem>(e); });

InputSystem::InputSystem(EngineHub& engine) : m_engine(&engine) {
    g_current = this;
    ScreenSize::SetSource(&InputSystem::ScreenPixels);
    glm::ivec2 size = engine.project().screenSize;
    if (size.x > 0 && size.y > 0) {
        m_screen.width = size.x;
        m_screen.height = size.y;
    }
}

InputSystem::~InputSystem() {
    if (g_current != this) return;
    g_current = nullptr;
    ScreenSize::SetSource(nullptr);
}

InputSystem* InputSystem::Get() { return g_current; }

const InputSystem::ScreenData& InputSystem::CurrentScreen() {
    static const ScreenData defaults;
    return g_current ? g_current->m_screen : defaults;
}

glm::vec2 InputSystem::ScreenPixels() { return {static_cast<float>(g_current->m_screen.width), static_cast<float>(g_current->m_screen.height)}; }

InputSource* InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    if (!source) return nullptr;
    InputSource* raw = source.get();
    m_sources.push_back({std::move(source), m_engine->clock().unscaledTime});
    return raw;
}

void InputSystem::RemoveSource(InputSource* source) {
    std::erase_if(m_sources, [source](const SourceEntry& e) { return e.source.get() == source; });
}

bool InputSystem::AddScriptFile(const std::string& path) {
    auto script = ScriptedInputSource::FromFile(path);
    if (!script) return false;
    AddSource(std::move(script));
    return true;
}

void InputSystem::Push(const InputEvent& event) { m_queue.push_back(event); }

void InputSystem::SampleInput() {
    m_state.BeginFrame();
    double now = m_engine->clock().unscaledTime;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        m_polled.clear();
        m_sources[i].source->Poll(now - m_sources[i].addedAt, m_polled);
        m_queue.insert(m_queue.end(), m_polled.begin(), m_polled.end());
    }
    // The pointer's events and the keyboard's are two streams, each applied in order. The first
    // event that would change a button or key a second time this frame waits for the next frame,
    // and so does every later event of its stream.
    bool pointerWaits = false, keysWait = false;
    std::vector<InputEvent>& later = m_later;
    later.clear();
    for (const InputEvent& e : m_queue) {
        bool key = e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp;
        bool& waits = key ? keysWait : pointerWaits;
        if (!waits && m_state.Apply(e)) continue;
        waits = true;
        later.push_back(e);
    }
    m_queue.swap(later);
}

}  // namespace engine
