#pragma once
// Ranking: every live contestant in one static list, kept sorted best first. Point changes and
// registrations mark it changed; once a frame, in the late phase, a marked ranking is sorted once and
// RankingChanged is raised once, however many changes came in that frame.
// Order: more points first; on equal points the human player first; two computer opponents on equal
// points by name, descending in the culture's collation (Zoe before Aiden).
#include <functional>
#include <vector>

#include "core/events/event_list.h"
#include "core/singleton/mono_singleton.h"

namespace TBGameplay {

class RankedPlayer;

class Ranking : public TBCore::MonoSingleton<Ranking> {
public:
    using BasicDelegate = std::function<void()>;

    static TBCore::Events::EventList<>& RankingChanged();  // static: outlives every instance
    static void SendRankingChangedEvent();

    static const std::vector<RankedPlayer*>& RankedPlayers() { return List(); }  // as of the last sort
    static void RegisterElement(RankedPlayer* rankedElement);    // once only; marks the ranking changed
    static void DeregisterElement(RankedPlayer* rankedElement);  // the rest stays sorted; nothing is raised
    static void Clear();                                         // empties the list, unmarked
    static void ScoreChanged();                                  // marks the ranking changed
    static int Compare(const RankedPlayer* x, const RankedPlayer* y);  // negative puts x first

    void LateUpdate() override;  // the frame step: sort and announce when marked
    void SortNow();              // the sort and the event, at once
    bool IsMarked() const { return m_scoreChanged; }
    static void Reflect(engine::TypeBuilder<Ranking>& t);

protected:
    void Init() override {}

private:
    static std::vector<RankedPlayer*>& List();  // s_ranking
    bool m_scoreChanged = false;
};

}  // namespace TBGameplay
