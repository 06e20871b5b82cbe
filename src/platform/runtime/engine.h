#pragma once
// Engine: owns the world, the project settings, the installed services and the frame loop.
// One exists at a time; tests make one per test.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/frame_system.h"

namespace engine {

class World;
class ProjectSettings;

struct EngineConfig {
    std::string contentDir;       // folder with project.json; empty: only code-built objects
    float frameStep = 1.0f / 60;  // headless frame time
    unsigned seed = 1;            // Random seed
    bool headless = true;
    bool loadProject = true;      // read contentDir/project.json
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();   // the running engine (aborts when none)
    static bool Exists();

    void Step();                       // one frame of frameStep seconds
    void Step(float realDeltaSeconds); // one frame of the given length
    void RunFrames(int frames);
    void RunSeconds(float seconds);    // frames of frameStep until that much game time passed

    // Application events: reach every behaviour's OnApplicationPause/Quit and the hooks below.
    void SetPaused(bool paused);
    void Quit();                       // OnApplicationQuit once, then quitRequested() is true
    bool quitRequested() const { return m_quitRequested; }
    bool paused() const { return m_paused; }

    World& world() { return *m_world; }
    ProjectSettings& project() { return *m_project; }
    const EngineConfig& config() const { return m_config; }
    const std::string& contentDir() const { return m_config.contentDir; }

    // Services.
    FrameSystem* AddSystem(std::unique_ptr<FrameSystem> system);  // takes part in every frame from now on
    template <class T> T* GetSystem() const {
        auto it = m_systemsByType.find(typeid(T));
        return it == m_systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Frame state (read through Time).
    struct Clock {
        double time = 0, unscaledTime = 0, realtime = 0;
        float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, timeScale = 1, fixedAccumulator = 0;
        float maxDelta = 1.0f / 3.0f;  // longer frames count this long (the game slows down)
        long long frameCount = 0;
        bool inFixedStep = false;
    };
    Clock& clock() { return m_clock; }

private:
    void RunFixedSteps();
    EngineConfig m_config;
    std::unique_ptr<World> m_world;
    std::unique_ptr<ProjectSettings> m_project;
    std::vector<std::unique_ptr<FrameSystem>> m_systems;
    std::unordered_map<std::type_index, FrameSystem*> m_systemsByType;
    Clock m_clock;
    bool m_paused = false;
    bool m_quitRequested = false;
};

}  // namespace engine
