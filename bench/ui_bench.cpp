// UI upkeep per frame: laying out a screen of nested rects, a whole frame of that screen unchanged,
// raycasting a press, a whole frame with a UI animation moving a panel. The target: a screen of a few hundred elements costs well under
// a millisecond per frame.
#include <benchmark/benchmark.h>

#include "platform/input/screen.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/vertical_layout_group.h"

using namespace engine;

namespace {

// A canvas with `panels` stretched panels, each holding a vertical list of rows with an image,
// a label and a button: about 4 graphics per row.
Canvas* BuildScreen(int panels, int rows) {
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    for (int p = 0; p < panels; ++p) {
        SceneObject* panel = SceneObject::Create("Panel", root->transform());
        auto* rt = panel->AddComponent<RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({-40.0f * p, -40.0f * p});
        panel->AddComponent<Image>();
        panel->AddComponent<VerticalLayoutGroup>();
        for (int r = 0; r < rows; ++r) {
            SceneObject* row = SceneObject::Create("Row", panel->transform());
            row->AddComponent<Image>();
            SceneObject* label = SceneObject::Create("Label", row->transform());
            auto* lrt = label->AddComponent<RectTransform>();
            lrt->setAnchorMin({0, 0});
            lrt->setAnchorMax({0.7f, 1});
            label->AddComponent<Text>()->setText("Row");
            SceneObject* button = SceneObject::Create("Button", row->transform());
            auto* brt = button->AddComponent<RectTransform>();
            brt->setAnchorMin({0.7f, 0});
            brt->setAnchorMax({1, 1});
            button->AddComponent<Image>();
            button->AddComponent<Button>();
        }
    }
    return canvas;
}

void UiLayoutPass(benchmark::State& state) {
    Engine eng;
    BuildScreen(4, static_cast<int>(state.range(0)));
    eng.Step();
    for (auto _ : state) UiSystem::Get()->RefreshLayout();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(UiLayoutPass)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

// A frame of a screen nobody changes: the passes find nothing to do.
void UiFrameUnchanged(benchmark::State& state) {
    Engine eng;
    BuildScreen(4, static_cast<int>(state.range(0)));
    eng.Step();
    for (auto _ : state) eng.Step();
}
BENCHMARK(UiFrameUnchanged)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void UiRaycast(benchmark::State& state) {
    Engine eng;
    BuildScreen(4, static_cast<int>(state.range(0)));
    eng.Step();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        UiSystem::Get()->Raycast({540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(UiRaycast)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void UiFrameWithAnimatedPanel(benchmark::State& state) {
    Engine eng;
    Canvas* canvas = BuildScreen(4, 25);
    eng.Step();
    Transform* panel = canvas->transform()->GetChild(0);
    float x = 0;
    for (auto _ : state) {
        x += 1.0f;
        panel->setLocalPosition({x, 0, 0});  // as a UI animation would
        eng.Step();
    }
}
BENCHMARK(UiFrameWithAnimatedPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
