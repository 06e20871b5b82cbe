/*
 * Builds the world and the systems, then drives them frame by frame. The constructor fills the
 * hub, loads the project and lets the registered factories add systems; each Step then advances
 * the clock, runs the fixed steps and calls systems and behaviours in a set order. Systems and
 * clock are shared through the hub, which holds plain pointers to what the engine owns. A quit
 * request does not cut a frame short; RunFrames and RunSeconds look at it before the next one.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/content/detail/project_file.h"
#include "platform/runtime/detail/system_factories.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/detail/world.h"
#include "platform/scene/project_settings.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineConfig config) : m_config(std::move(config)) {
    if (g_current) {
        Log::Error("Engine: a second engine was created while one runs");
        std::abort();
    }
    // Set before the factories run, because a factory may call Engine::Current(), as the window
    // system's does to read the project's screen size.
    g_current = this;
    m_hub.m_config = &m_config;
    m_hub.m_quit = [this] { Quit(); };
    EngineHub::s_current = &m_hub;
    m_project = std::make_unique<ProjectSettings>();
    m_hub.m_project = m_project.get();
    // Defaults go in first, so they stand when no project file is to be loaded.
    m_project->SetDefaults();
    if (m_config.loadProject && !m_config.contentDir.empty()) ProjectFile::Load(m_config.contentDir + "/project.json", *m_project);
    m_hub.m_clock.fixedDelta = m_project->fixedStep;
    m_hub.m_clock.maxDelta = m_project->maximumDeltaTime;
    Random::InitState(m_config.seed);
    m_world = std::make_unique<World>();
    m_hub.m_world = m_world.get();
    m_hub.m_routines = &m_world->routines();
    // A factory may return null to stay out, as the window system's does in a headless engine. The
    // order of the factories becomes the call order within each phase of a frame.
    for (auto& make : RegisteredSystemFactories())
        if (auto system = make(m_hub)) AddSystem(std::move(system));
}

Engine::~Engine() {
    m_world->DestroyAll();  // OnDestroy hooks still see the services
    m_world.reset();
    m_hub.m_world = nullptr;
    m_hub.m_routines = nullptr;
    // The hub's plain pointers go before the systems they point to; the systems then end newest
    // first, so a later one can still rely on an earlier one.
    m_hub.m_systems.clear();
    while (!m_systems.empty()) m_systems.pop_back();
    EngineHub::s_current = nullptr;
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("Engine: no engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

int Engine::routineCount() const { return m_world->routines().count(); }

FrameSystem* Engine::AddSystem(std::unique_ptr<FrameSystem> system) {
    FrameSystem* s = system.get();
    // Keyed by the concrete type: a second system of the same type replaces the first in lookups,
    // yet both stay in m_systems and take part in frames. The system must not be null.
    m_hub.m_systems[typeid(*s)] = s;
    m_systems.push_back(std::move(system));
    return s;
}

void Engine::Step() { Step(m_config.frameStep); }

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !m_hub.m_quitRequested; ++i) Step();
}

void Engine::RunSeconds(float seconds) {
    FrameClock& clock = m_hub.m_clock;
    // Measured in game time, so at timeScale 0.5 one second takes about 100 frames of 0.02.
    double end = clock.time + seconds;
    while (clock.time + 1e-9 < end && !m_hub.m_quitRequested) Step();
}

void Engine::RunFixedSteps() {
    FrameClock& clock = m_hub.m_clock;
    // Time left over carries to the next frame: with fixedDelta 0.02 and a delta of 0.05, two
    // steps run and 0.01 stays.
    clock.fixedAccumulator += clock.delta;
    int steps = 0;
    while (clock.fixedAccumulator + 1e-6f >= clock.fixedDelta && steps < kMaxFixedStepsPerFrame) {
        clock.inFixedStep = true;
        m_world->RunPendingStarts();
        m_world->ForEachBehaviour(Behaviour::kFixedUpdateHook, [](Behaviour* b) { b->FixedUpdate(); });
        for (auto& s : m_systems) s->PhysicsStep(clock.fixedDelta);
        clock.inFixedStep = false;
        clock.fixedAccumulator -= clock.fixedDelta;
        ++steps;
    }
    // After a long frame the backlog is dropped, or each later frame would have to catch up too:
    // from 0.5 at 0.02 a step, eight steps leave 0.34, cut to 0.02.
    if (steps == kMaxFixedStepsPerFrame) clock.fixedAccumulator = std::min(clock.fixedAccumulator, clock.fixedDelta);
}

void Engine::Step(float realDelta) {
    FrameClock& clock = m_hub.m_clock;
    realDelta = std::max(realDelta, 0.0f);
    clock.frameCount++;
    clock.unscaledDelta = realDelta;
    // The cap comes before the scale: 0.5 real seconds with maxDelta 0.1 and timeScale 2 give 0.2.
    // The unscaled times keep the full 0.5.
    clock.delta = std::min(realDelta, clock.maxDelta) * clock.timeScale;
    clock.time += clock.delta;
    clock.unscaledTime += realDelta;
    clock.realtime += realDelta;

    for (auto& s : m_systems) s->BeginFrame();                     // 1
    for (auto& s : m_systems) s->SampleInput();
    RunFixedSteps();                                                // 2
    // Needed again after the fixed steps, since a short frame may run none of them.
    m_world->RunPendingStarts();                                    // 3
    for (auto& s : m_systems) s->BeforeUpdate();
    m_world->ForEachBehaviour(Behaviour::kUpdateHook, [](Behaviour* b) { b->Update(); });
    m_world->routines().ResumeReady();                              // 4
    for (auto& s : m_systems) s->Animate(clock.delta);              // 5
    m_world->ForEachBehaviour(Behaviour::kLateUpdateHook, [](Behaviour* b) { b->LateUpdate(); });
    for (auto& s : m_systems) s->AfterLateUpdate(clock.delta);
    for (auto& s : m_systems) s->Render();                          // 6
    m_world->FlushEndOfFrame();                                     // 7
    for (auto& s : m_systems) s->EndOfFrame();
}

void Engine::SetPaused(bool paused) {
    // Behaviours hear of changes only, so callers may repeat the same state. Step does not read
    // this flag.
    if (paused == m_hub.m_paused) return;
    m_hub.m_paused = paused;
    m_world->ForEachActiveBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (m_hub.m_quitRequested) return;
    m_world->ForEachActiveBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
    m_hub.m_quitRequested = true;
}

}  // namespace engine
