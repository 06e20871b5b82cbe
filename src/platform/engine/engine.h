#pragma once
// Engine: owns the world, the project settings, the installed services and the frame loop.
// One exists at a time; tests make one per test. Services see it through EngineHub.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/engine_config.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/frame_clock.h"
#include "platform/runtime/frame_system.h"

namespace engine {

class World;
class ProjectSettings;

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
    bool quitRequested() const { return m_hub.quitRequested(); }
    bool paused() const { return m_hub.paused(); }

    ProjectSettings& project() { return *m_project; }
    const EngineConfig& config() const { return m_config; }
    const std::string& contentDir() const { return m_config.contentDir; }
    EngineHub& hub() { return m_hub; }
    int routineCount() const;          // routines held: finished and stopped ones go at the end of the frame

    // Services.
    FrameSystem* AddSystem(std::unique_ptr<FrameSystem> system);  // takes part in every frame from now on
    template <class T> T* GetSystem() const { return m_hub.GetSystem<T>(); }

    FrameClock& clock() { return m_hub.clock(); }  // frame state (read through Time)

private:
    void RunFixedSteps();
    EngineConfig m_config;
    EngineHub m_hub;
    std::unique_ptr<World> m_world;
    std::unique_ptr<ProjectSettings> m_project;
    std::vector<std::unique_ptr<FrameSystem>> m_systems;
};

}  // namespace engine
