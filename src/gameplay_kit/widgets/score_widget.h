#pragma once
// ScoreWidget: score, best score and best of this app run, on the start, game or game-over screen.
// On the game screen it follows ScoreChanged; on the game-over screen each refresh closes the game
// (ScoreManager::UpdateScores), shows the new-best or run-best tag and plays the record sound.
//   { "type": "ScoreWidget", "m_where": "GAMEOVER", "m_score": "#score", "m_bestScore": "#best", "m_bestTag": "#newBest" }
#include <string>
#include <vector>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace TBGameplay {

class ScoreWidget : public TBCore::BaseBehaviour {
public:
    enum class TYPE { START = 0, GAME = 1, GAMEOVER = 2 };

    void OnEnable() override;   // the first time: subscribes, refreshes; later: refreshes
    void OnDestroy() override;

    void Refresh();
    void SetScore(int score);
    void SetBestScore(int score);
    void SetSessionScore(int score);

    void SetWhere(TYPE where) { m_where = where; }
    void SetTexts(engine::Text* score, engine::Text* best, engine::Text* sessionBest) {
        m_score = score;
        m_bestScore = best;
        m_sessionBestScore = sessionBest;
    }
    void SetTags(engine::SceneObject* bestTag, engine::SceneObject* dailyBestTag) {
        m_bestTag = bestTag;
        m_dailyBestTag = dailyBestTag;
    }
    void SetToDisable(std::vector<engine::SceneObject*> onBest, std::vector<engine::SceneObject*> onSessionBest);
    void SetUseUpdatedRecords(bool b) { m_useUpdatedRecords = b; }
    static void Reflect(engine::TypeBuilder<ScoreWidget>& t);

private:
    void GameOver();
    static void ShowNumber(engine::Text* text, int value, const std::string& suffix);

    TYPE m_where = TYPE::START;
    engine::Ref<engine::Text> m_score, m_bestScore, m_sessionBestScore;
    std::string m_suffix;
    bool m_useUpdatedRecords = false;
    engine::Ref<engine::SceneObject> m_bestTag, m_dailyBestTag;
    std::vector<engine::Ref<engine::SceneObject>> m_toDisableOnBest, m_toDisableOnSessionBest;
    bool m_started = false;
    int m_scoreToken = 0, m_placementToken = 0;
    bool m_subscribedScore = false, m_subscribedPlacement = false;
};

}  // namespace TBGameplay
