// Motion kit: spline evaluation on a 100-curve spline (plain and length-distributed), its length
// at accuracy 100, and one engine frame of 1,000 objects each playing a pattern movement.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "gameplay_kit/motion/pattern_movement.h"
#include "gameplay_kit/motion/spline.h"
#include "platform/content/load_context.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

using TBGameplay::PatternMovement;
using TBGameplay::Spline;

namespace {

// A wavy chain of 100 curves along x (uneven curve lengths, so the distributed walk has work).
Spline* MakeLongSpline() {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 300; ++i) {
        float x = static_cast<float>(i);
        points.push_back({x, std::sin(x * 0.37f) * (1.0f + static_cast<float>(i % 7)), std::cos(x * 0.11f)});
    }
    engine::SceneObject* o = engine::SceneObject::Create("Long");
    o->SetActive(false);
    Spline* spline = o->AddComponent<Spline>();
    spline->SetPoints(points);
    o->SetActive(true);
    return spline;
}

void EvaluateSpline(benchmark::State& state, bool distributed) {
    engine::Engine eng;
    Spline* spline = MakeLongSpline();
    spline->SetDistributedEvaluation(distributed);
    float t = 0.0f;
    glm::vec3 sum(0.0f);
    for (auto _ : state) {
        sum += spline->GetPoint(t);
        t += 0.000613f;
        if (t > 1.0f) t -= 1.0f;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

void SplineGetPoint(benchmark::State& state) { EvaluateSpline(state, false); }
BENCHMARK(SplineGetPoint);

void SplineGetPointDistributed(benchmark::State& state) { EvaluateSpline(state, true); }
BENCHMARK(SplineGetPointDistributed);

void SplineLengthAccuracy100(benchmark::State& state) {
    engine::Engine eng;
    Spline* spline = MakeLongSpline();
    float length = 0.0f;
    for (auto _ : state) length += spline->GetLengthApproximately(0.0f, 1.0f, 100.0f);
    benchmark::DoNotOptimize(length);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SplineLengthAccuracy100)->Unit(benchmark::kMicrosecond);

// Sets an editor field the way the content loader does.
void SetField(PatternMovement* m, const char* field, const nlohmann::json& value) {
    engine::LoadContext ctx("bench");
    engine::TypeRegistry::Get().Find("PatternMovement")->FindField(field)->read(m, value, ctx);
}

// 1,000 objects, each with an endless ping-pong POSITION movement (the engine's headless frame).
void FrameWithPatternMovements(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject* o = engine::SceneObject::Create("Mover");
        o->SetActive(false);
        PatternMovement* m = o->AddComponent<PatternMovement>();
        o->SetActive(true);
        SetField(m, "m_type", "POSITION");
        SetField(m, "m_duration", 1.0f + static_cast<float>(i % 3));
        SetField(m, "m_pingpong", true);
        m->SetLoops(-1);
        m->SetPositionInitial({0, 0, 0});
        m->SetPositionEnd({0, static_cast<float>(i % 5), 1});
        m->Play(nullptr);
    }
    eng.Step();
    for (auto _ : state) eng.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithPatternMovements)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
