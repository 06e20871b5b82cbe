#include "gameplay_kit/ranking/ranking.h"

#include <algorithm>

#include "gameplay_kit/ranking/culture_collator.h"
#include "gameplay_kit/ranking/ranked_player.h"

ENGINE_REGISTER_TYPE(TBGameplay::Ranking, "Ranking");

namespace TBGameplay {

void Ranking::Reflect(engine::TypeBuilder<Ranking>& t) { t.Base<TBCore::BaseBehaviour>(); }

std::vector<RankedPlayer*>& Ranking::List() {
    static std::vector<RankedPlayer*> s_ranking;
    return s_ranking;
}

TBCore::Events::EventList<>& Ranking::RankingChanged() {
    static TBCore::Events::EventList<> s_event;
    return s_event;
}

void Ranking::SendRankingChangedEvent() {
    if (RankingChanged().HasListeners()) RankingChanged().Send();
}

void Ranking::RegisterElement(RankedPlayer* rankedElement) {
    if (!rankedElement) return;
    std::vector<RankedPlayer*>& list = List();
    if (std::find(list.begin(), list.end(), rankedElement) != list.end()) return;
    list.push_back(rankedElement);
    ScoreChanged();
}

void Ranking::DeregisterElement(RankedPlayer* rankedElement) { std::erase(List(), rankedElement); }

void Ranking::Clear() { List().clear(); }

void Ranking::ScoreChanged() {
    if (Ranking* self = Instance()) self->m_scoreChanged = true;  // none while the application quits
}

int Ranking::Compare(const RankedPlayer* x, const RankedPlayer* y) {
    if (x->Points() != y->Points()) return y->Points() > x->Points() ? 1 : -1;
    if (x == y) return 0;
    // Two human players on equal points fall through to their names: the order must not depend on
    // which of the two is asked about first.
    if (x->IsLocalPlayer() != y->IsLocalPlayer()) return x->IsLocalPlayer() ? -1 : 1;
    return CultureCollator::Compare(y->Name(), x->Name());
}

void Ranking::SortNow() {
    std::vector<RankedPlayer*>& list = List();
    std::sort(list.begin(), list.end(), [](const RankedPlayer* x, const RankedPlayer* y) { return Compare(x, y) < 0; });
    m_scoreChanged = false;  // before the event: a change made by a listener is sorted next frame
    SendRankingChangedEvent();
}

void Ranking::LateUpdate() {
    if (m_scoreChanged) SortNow();
}

}  // namespace TBGameplay
