#pragma once
// RankingWidget: the full leaderboard, built once when the widget first becomes active: one copy of
// the row template per contestant, in ranking order, under the layout container. It does not follow
// later changes.
//   { "type": "RankingWidget", "m_cellModel": "#rowTemplate", "m_layout": "#rows" }
#include <vector>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class VerticalLayoutGroup;
}

namespace TBGameplay {

class RankingCell;

class RankingWidget : public TBCore::BaseBehaviour {
public:
    void Start() override;  // builds the table
    void SetModel(RankingCell* cellModel, engine::VerticalLayoutGroup* layout);
    const std::vector<RankingCell*>& cells() const { return m_cells; }
    static void Reflect(engine::TypeBuilder<RankingWidget>& t);

private:
    engine::Ref<RankingCell> m_cellModel;
    engine::Ref<engine::VerticalLayoutGroup> m_layout;
    std::vector<RankingCell*> m_cells;  // the rows made, in order
};

}  // namespace TBGameplay
