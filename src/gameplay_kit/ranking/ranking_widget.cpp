/*
 * Fills a layout with one leaderboard row per ranked player. The rows are built once, in Start,
 * from the ranking's list in its order at that moment; nothing here rebuilds them when the ranking
 * changes later.
 */
#include "gameplay_kit/ranking/ranking_widget.h"

#include "gameplay_kit/ranking/ranking.h"
#include "gameplay_kit/ranking/ranking_cell.h"
#include "platform/content/instantiate.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/vertical_layout_group.h"

ENGINE_REGISTER_TYPE(TBGameplay::RankingWidget, "RankingWidget");

namespace TBGameplay {

void RankingWidget::Reflect(engine::TypeBuilder<RankingWidget>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("m_cellModel", &RankingWidget::m_cellModel).Field("m_layout", &RankingWidget::m_layout);
}

// Takes effect only if called before Start, which reads both references once.
void RankingWidget::SetModel(RankingCell* cellModel, engine::VerticalLayoutGroup* layout) {
    m_cellModel = cellModel;
    m_layout = layout;
}

void RankingWidget::Start() {
    RankingCell* model = m_cellModel.get();
    engine::VerticalLayoutGroup* layout = m_layout.get();
    if (!model || !layout) {
        engine::Log::Error("RankingWidget on {}: m_cellModel or m_layout is not set", gameObject()->name());
        return;
    }
    // Only the pointers are copied, so the players themselves are still the live ones.
    const std::vector<RankedPlayer*> players = Ranking::RankedPlayers();  // a copy: a row's creation must not disturb the walk
    for (size_t i = 0; i < players.size(); ++i) {
        RankingCell* cell = engine::Instantiate(model, layout->transform());
        cell->gameObject()->SetActive(true);  // the template usually waits switched off
        // The index is the 0-based position Init expects: players[0], the front of the list, gets
        // 0.
        cell->Init(players[i], static_cast<int>(i));
        m_cells.push_back(cell);
    }
}

}  // namespace TBGameplay
