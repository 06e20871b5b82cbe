#pragma once
// ScoreManager: the score of the current game, the best score ever (stored settings, "bestScore" +
// placement) and the best of this app run (memory only), each per placement: a name that keeps a
// separate score table (a mode, a board). The default placement is "Detaulf", as stored.
#include <map>
#include <string>
#include <string_view>

#include "core/events/event_list.h"
#include "core/singleton/mono_singleton.h"

namespace TBGameplay {

class ScoreManager : public TBCore::MonoSingleton<ScoreManager> {
public:
    static constexpr const char* DEFAULT = "Detaulf";
    static constexpr const char* BEST_SCORE = "bestScore";

    static TBCore::Events::EventList<int>& ScoreChanged();   // static: outlive every manager
    static TBCore::Events::EventList<>& PlacementChanged();
    static void SendScoreChangedEvent(int newValue);
    static void SendPlacementChangedChangedEvent();

    int Score() const { return m_score; }
    int BestScore() const { return m_bestScore; }
    int BestSessionScore() const { return m_bestSessionScore; }
    const std::string& Placement() const { return m_scorePlacement; }

    void ChangePlacement(const std::string& newPlacement);  // the same placement again does nothing
    void AddScore(int addScore);                             // announces, also when 0
    void SetScore(int newScore);                             // announces only a change
    void UpdateScores();                                     // end of a game: records the bests, score back to 0 (silently)
    int GetBestScore(const std::string* placement = nullptr) const;  // null or the current placement: the loaded best
    int GetBestScore(const std::string& placement) const { return GetBestScore(&placement); }
    static void Reflect(engine::TypeBuilder<ScoreManager>& t);

protected:
    void Init() override { InternalInit(); }

private:
    void InternalInit();  // placement reset: score 0, that placement's run best and stored best
    static std::string StoredKey(std::string_view placement) { return std::string(BEST_SCORE) + std::string(placement); }

    int m_score = 0;
    int m_bestScore = 0;
    int m_bestSessionScore = 0;
    std::string m_scorePlacement = DEFAULT;
    std::map<std::string, int> m_sessionScoreSave;
};

}  // namespace TBGameplay
