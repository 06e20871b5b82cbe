/*
 * Keeps a running score and two bests for the current placement. AddScore and SetScore touch only
 * the running score; UpdateScores compares it with the bests, records what it beats and starts
 * again from 0. Changing the placement reloads all three numbers.
 */
#include "gameplay_kit/progression/score_manager.h"

#include <algorithm>
#include <cstdint>

#include "platform/storage/stored_settings.h"

ENGINE_REGISTER_TYPE(TBGameplay::ScoreManager, "ScoreManager");

namespace TBGameplay {

void ScoreManager::Reflect(engine::TypeBuilder<ScoreManager>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Method("AddScore", &ScoreManager::AddScore)
        .Method("UpdateScores", &ScoreManager::UpdateScores)
        .Method("ChangePlacement", &ScoreManager::ChangePlacement);
}

TBCore::Events::EventList<int>& ScoreManager::ScoreChanged() {
    static TBCore::Events::EventList<int> s_event;
    return s_event;
}

TBCore::Events::EventList<>& ScoreManager::PlacementChanged() {
    static TBCore::Events::EventList<> s_event;
    return s_event;
}

void ScoreManager::SendScoreChangedEvent(int newValue) {
    if (ScoreChanged().HasListeners()) ScoreChanged().Send(newValue);
}

void ScoreManager::SendPlacementChangedChangedEvent() {
    if (PlacementChanged().HasListeners()) PlacementChanged().Send();
}

void ScoreManager::InternalInit() {
    m_score = 0;
    // A lookup with find, because operator[] would add an entry for a placement that has no
    // recorded score.
    auto it = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = it != m_sessionScoreSave.end() ? it->second : 0;
    m_bestScore = engine::StoredSettings::GetInt(StoredKey(m_scorePlacement), 0);
}

// The running score is dropped, not recorded: call UpdateScores first if it should count for the
// old placement.
void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement) return;
    m_scorePlacement = newPlacement;
    // Reloads before the event, so listeners already read the new placement's numbers. No
    // ScoreChanged is sent for the reset to 0.
    InternalInit();
    SendPlacementChangedChangedEvent();
}

void ScoreManager::AddScore(int addScore) {
    const long long sum = static_cast<long long>(m_score) + addScore;
    m_score = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));  // stops at the ends, never wraps
    SendScoreChangedEvent(m_score);
}

void ScoreManager::SetScore(int newScore) {
    if (newScore == m_score) return;
    m_score = newScore;
    SendScoreChangedEvent(m_score);
}

void ScoreManager::UpdateScores() {
    // A tie writes nothing. With best 50, run best 20 and score 30, only the run best changes, to
    // 30.
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        engine::StoredSettings::SetInt(StoredKey(m_scorePlacement), m_bestScore);
    }
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_score;
    }
    m_score = 0;
}

int ScoreManager::GetBestScore(const std::string* placement) const {
    // m_bestScore leaves out a higher running score until UpdateScores has run.
    if (!placement || *placement == m_scorePlacement) return m_bestScore;
    return engine::StoredSettings::GetInt(StoredKey(*placement), 0);
}

}  // namespace TBGameplay
