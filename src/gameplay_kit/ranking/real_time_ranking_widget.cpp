/*
 * Keeps a fixed list of cells in step with the ranking. Awake subscribes Refresh to the change
 * event and also runs it once, so the rows are right before the first change arrives. Refresh
 * fills the cells by rank, switches off those beyond the ranking's length, then decides whether
 * the extra cell is needed.
 */
#include "gameplay_kit/ranking/real_time_ranking_widget.h"

#include "gameplay_kit/ranking/ranked_player.h"
#include "gameplay_kit/ranking/ranking.h"
#include "gameplay_kit/ranking/ranking_cell.h"
#include "platform/scene/scene_object.h"

ENGINE_REGISTER_TYPE(TBGameplay::RealTimeRankingWidget, "RealTimeRankingWidget");

namespace TBGameplay {

void RealTimeRankingWidget::Reflect(engine::TypeBuilder<RealTimeRankingWidget>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_elements", &RealTimeRankingWidget::m_elements)
        .Field("m_extraElement", &RealTimeRankingWidget::m_extraElement);
}

void RealTimeRankingWidget::SetRows(std::vector<RankingCell*> elements, RankingCell* extraElement) {
    // Cleared first, so a second call replaces the earlier rows. Nothing is drawn here; the new
    // cells are filled at the next Refresh.
    m_elements.clear();
    for (RankingCell* cell : elements) m_elements.emplace_back(cell);
    m_extraElement = extraElement;
}

void RealTimeRankingWidget::Awake() {
    m_token = Ranking::RankingChanged().Add([this] { Refresh(); });
    Refresh();
}

// The listener captures this, so it must not outlive the component.
void RealTimeRankingWidget::OnDestroy() { Ranking::RankingChanged().Remove(m_token); }

void RealTimeRankingWidget::Refresh() {
    const std::vector<RankedPlayer*>& ranked = Ranking::RankedPlayers();
    const size_t rows = m_elements.size();
    bool playerShown = false;
    for (size_t i = 0; i < rows; ++i) {
        RankingCell* cell = m_elements[i].get();
        if (!cell) continue;
        const bool active = i < ranked.size();
        cell->gameObject()->SetActive(active);
        if (!active) continue;
        cell->Init(ranked[i], static_cast<int>(i));
        playerShown = playerShown || ranked[i]->IsLocalPlayer();
    }
    RankingCell* extra = m_extraElement.get();
    if (!extra) return;
    if (playerShown) {
        extra->gameObject()->SetActive(false);
        return;
    }
    const RankedPlayer* player = nullptr;
    size_t position = 0;
    // Starts past the top rows, which the first loop has covered. With five rows and the local
    // player at index 8, position ends as 8, zero-based like the other rows.
    for (size_t i = rows; i < ranked.size(); ++i) {
        if (ranked[i]->IsLocalPlayer()) {
            player = ranked[i];
            position = i;
        }
    }
    extra->gameObject()->SetActive(true);
    if (player) extra->Init(player, static_cast<int>(position));
}

}  // namespace TBGameplay
