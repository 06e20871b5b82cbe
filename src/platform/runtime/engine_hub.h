#pragma once
// EngineHub: what the services see of the running engine (its config, clock, project settings,
// world and the other services), without depending on the engine itself. The engine fills it.
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/runtime/engine_config.h"
#include "platform/runtime/frame_clock.h"

namespace engine {

class World;
class ProjectSettings;
class FrameSystem;
class RoutineScheduler;

class EngineHub {
public:
    static bool Exists();          // an engine is running
    static EngineHub& Current();   // the running engine's hub (aborts when none)

    const EngineConfig& config() const { return *m_config; }
    const std::string& contentDir() const { return m_config->contentDir; }
    FrameClock& clock() { return m_clock; }
    ProjectSettings& project() { return *m_project; }  // include its header to use it
    World& world() { return *m_world; }                // include its header to use it
    RoutineScheduler& routines() { return *m_routines; }  // include its header to use it
    bool paused() const { return m_paused; }
    bool quitRequested() const { return m_quitRequested; }
    void Quit() { m_quit(); }      // the engine's quit: OnApplicationQuit once, then quitRequested()

    template <class T> T* GetSystem() const {  // an installed service, null when absent
        auto it = m_systems.find(typeid(T));
        return it == m_systems.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    friend class Engine;
    EngineHub() = default;
    EngineHub(const EngineHub&) = delete;
    EngineHub& operator=(const EngineHub&) = delete;

    const EngineConfig* m_config = nullptr;
    ProjectSettings* m_project = nullptr;
    World* m_world = nullptr;
    RoutineScheduler* m_routines = nullptr;
    FrameClock m_clock;
    std::unordered_map<std::type_index, FrameSystem*> m_systems;
    std::function<void()> m_quit;
    bool m_paused = false;
    bool m_quitRequested = false;
    static EngineHub* s_current;
};

}  // namespace engine
