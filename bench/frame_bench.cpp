// One engine frame with many behaviours, and instantiating a template.
#include <benchmark/benchmark.h>

#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"

using namespace engine;

namespace {

// The empty Update leaves the engine's own work per behaviour as what the frame measures.
class Idle : public Behaviour {
public:
    void Update() override {}
};

class Mover : public Behaviour {
public:
    float speed = 1.0f;
    void Update() override { transform()->Translate(glm::vec3(0, 0, speed * Time::deltaTime()), true); }
    static void Reflect(TypeBuilder<Mover>& t) { t.Field("speed", &Mover::speed); }
};
ENGINE_REGISTER_TYPE(Mover, "BenchMover");

void FrameWithIdleBehaviours(benchmark::State& state) {
    Engine eng;
    for (int i = 0; i < state.range(0); ++i) SceneObject::Create("Idle")->AddComponent<Idle>();
    // The first frame runs before the timed loop, so one-off work for the new objects stays out of
    // the result.
    eng.Step();
    for (auto _ : state) eng.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameWithMovingBehaviours(benchmark::State& state) {
    Engine eng;
    for (int i = 0; i < state.range(0); ++i) SceneObject::Create("Mover")->AddComponent<Mover>();
    eng.Step();
    for (auto _ : state) eng.Step();
    // Counts one item per object per frame, so the reported rate is behaviours per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithMovingBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

void InstantiateTwentyObjectTemplate(benchmark::State& state) {
    Engine eng;
    SceneObject* root = SceneObject::Create("Template");
    root->SetActive(false);
    Transform* parent = root->transform();
    // Nineteen parts plus the root make the twenty objects.
    for (int i = 1; i < 20; ++i) {
        // Every fourth part hangs from the root again and the rest from the part before, giving
        // five chains: 1 to 3, 4 to 7, 8 to 11, 12 to 15 and 16 to 19.
        SceneObject* o = SceneObject::Create("Part" + std::to_string(i), i % 4 == 0 ? root->transform() : parent);
        o->AddComponent<Mover>()->speed = static_cast<float>(i);
        parent = o->transform();
    }
    int made = 0;
    for (auto _ : state) {
        SceneObject* copy = Instantiate(root);
        benchmark::DoNotOptimize(copy);
        // Steps untimed on every 256th copy so that destroyed copies don't pile up. The current
        // copy is destroyed only afterwards: the step at 256 clears copies 1 to 255, and copy 256
        // waits for the step at 512.
        if (++made % 256 == 0) {
            state.PauseTiming();
            eng.Step();  // the destroyed copies go at the end of the frame
            state.ResumeTiming();
        }
        Destroy(copy);
    }
}
BENCHMARK(InstantiateTwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
