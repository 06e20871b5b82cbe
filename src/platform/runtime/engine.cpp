/*
 * Builds the world and its systems at construction, then drives both one frame at a time. Step
 * advances the clock first, and the hooks, fixed steps and routines that follow work from that
 * clock. The run methods repeat Step until their count or game time is reached or a quit is
 * requested. A factory has to be registered before an engine is constructed to be installed in it.
 */
#include "platform/runtime/engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/content/project_settings.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/world.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

// A function-local static, so registrations made during static initialisation find the vector
// constructed, whatever order the source files initialise in.
std::vector<std::pair<int, SystemFactory>>& Factories() {
    static std::vector<std::pair<int, SystemFactory>> factories;
    return factories;
}
}  // namespace

bool RegisterSystemFactory(int order, SystemFactory factory) {
    Factories().emplace_back(order, std::move(factory));
    return true;
}

Engine::Engine(EngineConfig config) : m_config(std::move(config)) {
    if (g_current) {
        Log::Error("Engine: a second engine was created while one runs");
        std::abort();
    }
    // Set before the factories run, so they can already use Current().
    g_current = this;
    m_project = std::make_unique<ProjectSettings>();
    m_project->SetDefaults();
    if (m_config.loadProject && !m_config.contentDir.empty()) m_project->Load(m_config.contentDir + "/project.json");
    m_clock.fixedDelta = m_project->fixedStep;
    m_clock.maxDelta = m_project->maximumDeltaTime;
    Random::InitState(m_config.seed);
    m_world = std::make_unique<World>();
    // Sorts a copy, and stably: factories with equal order numbers install in the order they were
    // registered.
    auto factories = Factories();
    std::stable_sort(factories.begin(), factories.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, make] : factories)
        if (auto system = make(*this)) AddSystem(std::move(system));
}

Engine::~Engine() {
    m_world->DestroyAll();  // OnDestroy hooks still see the services
    m_world.reset();
    // These are plain pointers into m_systems, so they go first; the systems are then destroyed
    // last installed first, while Current() still works.
    m_systemsByType.clear();
    while (!m_systems.empty()) m_systems.pop_back();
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

FrameSystem* Engine::AddSystem(std::unique_ptr<FrameSystem> system) {
    FrameSystem* s = system.get();
    // Keyed by the object's exact class, so GetSystem with a base class finds nothing. A second
    // system of the same class replaces this entry, yet both take part in frames.
    m_systemsByType[typeid(*s)] = s;
    m_systems.push_back(std::move(system));
    return s;
}

void Engine::Step() { Step(m_config.frameStep); }

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !m_quitRequested; ++i) Step();
}

void Engine::RunSeconds(float seconds) {
    double end = m_clock.time + seconds;
    while (m_clock.time + 1e-9 < end && !m_quitRequested) Step();
}

void Engine::RunFixedSteps() {
    m_clock.fixedAccumulator += m_clock.delta;
    int steps = 0;
    // With delta 0.05 and fixedDelta 0.02, two steps run and 0.01 waits for the next frame. The
    // small tolerance keeps float rounding from delaying a step that is due.
    while (m_clock.fixedAccumulator + 1e-6f >= m_clock.fixedDelta && steps < kMaxFixedStepsPerFrame) {
        m_clock.inFixedStep = true;
        m_world->RunPendingStarts();
        m_world->ForEachBehaviour([](Behaviour* b) { b->FixedUpdate(); });
        for (auto& s : m_systems) s->PhysicsStep(m_clock.fixedDelta);
        m_clock.inFixedStep = false;
        m_clock.fixedAccumulator -= m_clock.fixedDelta;
        ++steps;
    }
    // Drops the backlog beyond one step, so a slow frame does not load the next ones. A delta of
    // 1/3 at 0.02 per step runs 8 steps, and the 0.173 left becomes 0.02.
    if (steps == kMaxFixedStepsPerFrame) m_clock.fixedAccumulator = std::min(m_clock.fixedAccumulator, m_clock.fixedDelta);
}

void Engine::Step(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    m_clock.frameCount++;
    m_clock.unscaledDelta = realDelta;
    // The cap comes before the scale: a 1 s frame with maxDelta 1/3 and timeScale 2 gives 2/3,
    // while unscaledTime gains the full second.
    m_clock.delta = std::min(realDelta, m_clock.maxDelta) * m_clock.timeScale;
    m_clock.time += m_clock.delta;
    m_clock.unscaledTime += realDelta;
    m_clock.realtime += realDelta;

    for (auto& s : m_systems) s->BeginFrame();                     // 1
    for (auto& s : m_systems) s->SampleInput();
    RunFixedSteps();                                                // 2
    m_world->RunPendingStarts();                                    // 3
    for (auto& s : m_systems) s->BeforeUpdate();
    m_world->ForEachBehaviour([](Behaviour* b) { b->Update(); });
    m_world->ResumeRoutines();                                      // 4
    for (auto& s : m_systems) s->Animate(m_clock.delta);            // 5
    m_world->ForEachBehaviour([](Behaviour* b) { b->LateUpdate(); });
    for (auto& s : m_systems) s->AfterLateUpdate(m_clock.delta);
    for (auto& s : m_systems) s->Render();                          // 6
    m_world->FlushEndOfFrame();                                     // 7
    for (auto& s : m_systems) s->EndOfFrame();
}

void Engine::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    m_world->ForEachActiveBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (m_quitRequested) return;
    m_world->ForEachActiveBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
    // The run loops test this between frames, so a frame in which Quit is called still runs to its
    // end.
    m_quitRequested = true;
}

}  // namespace engine
