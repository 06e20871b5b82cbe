// The ranking's frame work with 1,000 contestants: every contestant's points change, then one frame
// sorts the list once (points, the human first on a tie, names by the culture's collation) and the
// live top five with the player's extra row refreshes. Points are drawn from a narrow range so ties,
// and so name comparisons, are common.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gameplay_kit/ranking/random_ai_name_manager.h"
#include "gameplay_kit/ranking/ranked_player.h"
#include "gameplay_kit/ranking/ranking.h"
#include "gameplay_kit/ranking/ranking_cell.h"
#include "gameplay_kit/ranking/real_time_ranking_widget.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace engine;
using namespace TBGameplay;

namespace {

constexpr int kContestants = 1000;

RankingCell* MakeCell(Transform* parent) {
    SceneObject* row = SceneObject::Create("Row", parent);
    row->AddComponent<RectTransform>();
    auto* cell = row->AddComponent<RankingCell>();
    auto text = [&] {
        SceneObject* o = SceneObject::Create("Text", row->transform());
        o->AddComponent<RectTransform>();
        return o->AddComponent<Text>();
    };
    auto image = [&] {
        SceneObject* o = SceneObject::Create("Image", row->transform());
        o->AddComponent<RectTransform>();
        return o->AddComponent<Image>();
    };
    cell->SetTexts(text(), text(), text());
    cell->SetImages(image(), image());
    cell->SetColorLocalPlayerDifferent(true);
    return cell;
}

// 1,000 contestants named from the table (it wraps, so some names repeat) and a live top five.
std::vector<RankedPlayer*> BuildLeague() {
    Ranking::Clear();
    RandomAINameManager::RestoreTables();
    std::vector<RankedPlayer*> players;
    for (int i = 0; i < kContestants; ++i) {
        auto* p = SceneObject::Create("Contestant")->AddComponent<RankedPlayer>();
        p->Init(i == 0 ? "You" : RandomAINameManager::GetRandomName(), i == 0);
        players.push_back(p);
    }
    SceneObject* board = SceneObject::Create("Board");
    board->SetActive(false);
    std::vector<RankingCell*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(MakeCell(board->transform()));
    board->AddComponent<RealTimeRankingWidget>()->SetRows(rows, MakeCell(board->transform()));
    board->SetActive(true);
    return players;
}

// A fixed sequence of point changes: 0 to 24 each, so about forty contestants share each total.
void ChangeAll(std::vector<RankedPlayer*>& players, unsigned& seed) {
    for (RankedPlayer* p : players) {
        seed = seed * 1664525u + 1013904223u;
        p->SetPoints(static_cast<int>((seed >> 16) % 25u));
    }
}

void RankingResortAndRefreshFrame(benchmark::State& state) {
    Engine eng;
    std::vector<RankedPlayer*> players = BuildLeague();
    eng.Step();
    unsigned seed = 1;
    for (auto _ : state) {
        ChangeAll(players, seed);  // 1,000 changes: one sort, one event, one refresh in the frame
        eng.Step();
    }
    Ranking::Clear();
}
BENCHMARK(RankingResortAndRefreshFrame)->Unit(benchmark::kMicrosecond);

void RankingSortOnly(benchmark::State& state) {
    Engine eng;
    std::vector<RankedPlayer*> players = BuildLeague();
    eng.Step();
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeAll(players, seed);
        state.ResumeTiming();
        Ranking::Instance()->SortNow();  // the sort and the refresh it triggers, without the rest of the frame
    }
    Ranking::Clear();
}
BENCHMARK(RankingSortOnly)->Unit(benchmark::kMicrosecond);

void RankingFrameWithoutChanges(benchmark::State& state) {
    Engine eng;
    BuildLeague();
    eng.Step();
    for (auto _ : state) eng.Step();  // the same scene, nothing marked: the frame's own cost
    Ranking::Clear();
}
BENCHMARK(RankingFrameWithoutChanges)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
