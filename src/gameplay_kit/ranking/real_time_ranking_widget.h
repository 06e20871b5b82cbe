#pragma once
// RealTimeRankingWidget: a fixed set of top rows refreshed on every RankingChanged, and an optional
// extra row below them for the human player when the player is not among the top rows; it shows the
// player's true rank (9 below five top rows).
//   { "type": "RealTimeRankingWidget", "m_elements": ["#row1", "#row2", "#row3"], "m_extraElement": "#you" }
#include <vector>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"

namespace TBGameplay {

class RankingCell;

class RealTimeRankingWidget : public TBCore::BaseBehaviour {
public:
    void Awake() override;      // subscribes and refreshes once
    void OnDestroy() override;
    void Refresh();
    void SetRows(std::vector<RankingCell*> elements, RankingCell* extraElement);
    static void Reflect(engine::TypeBuilder<RealTimeRankingWidget>& t);

private:
    std::vector<engine::Ref<RankingCell>> m_elements;
    engine::Ref<RankingCell> m_extraElement;
    int m_token = 0;
};

}  // namespace TBGameplay
