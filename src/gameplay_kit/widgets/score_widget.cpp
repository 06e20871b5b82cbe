/*
 * Shows score numbers on one of three screens, chosen by m_where. The first OnEnable subscribes to
 * the score manager's events, and from then on both enabling and PlacementChanged lead to Refresh,
 * which either fills the texts or hands over to GameOver. Subscriptions last until OnDestroy, so a
 * disabled widget still receives events.
 */
#include "gameplay_kit/widgets/score_widget.h"

#include "audio/audio_sound_list.h"
#include "core/facade/keystone.h"
#include "gameplay_kit/progression/score_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(TBGameplay::ScoreWidget, "ScoreWidget");

namespace TBGameplay {

namespace {
constexpr int CHANNEL_SFX = 2;
}

void ScoreWidget::Reflect(engine::TypeBuilder<ScoreWidget>& t) {
    // Names the enum values so that scene data can write m_where as text, such as "GAMEOVER".
    engine::RegisterEnumNames(typeid(TYPE), {{"START", 0}, {"GAME", 1}, {"GAMEOVER", 2}});
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_where", &ScoreWidget::m_where)
        .Field("m_score", &ScoreWidget::m_score)
        .Field("m_bestScore", &ScoreWidget::m_bestScore)
        .Field("m_sessionBestScore", &ScoreWidget::m_sessionBestScore)
        .Field("m_suffix", &ScoreWidget::m_suffix)
        .Field("m_useUpdatedRecords", &ScoreWidget::m_useUpdatedRecords)
        .Field("m_bestTag", &ScoreWidget::m_bestTag)
        .Field("m_dailyBestTag", &ScoreWidget::m_dailyBestTag)
        .Field("m_toDisableOnBest", &ScoreWidget::m_toDisableOnBest)
        .Field("m_toDisableOnSessionBest", &ScoreWidget::m_toDisableOnSessionBest);
}

// Replaces both lists; the objects are switched at the next GameOver, not here.
void ScoreWidget::SetToDisable(std::vector<engine::SceneObject*> onBest, std::vector<engine::SceneObject*> onSessionBest) {
    m_toDisableOnBest.assign(onBest.begin(), onBest.end());
    m_toDisableOnSessionBest.assign(onSessionBest.begin(), onSessionBest.end());
}

void ScoreWidget::OnEnable() {
    // Subscribing again on a later enable would add a second handler and lose the first token, so
    // only the refresh is repeated.
    if (m_started) {
        Refresh();
        return;
    }
    if (m_where == TYPE::GAME) {
        m_scoreToken = ScoreManager::ScoreChanged().Add([this](int score) { SetScore(score); });
        m_subscribedScore = true;
    }
    m_placementToken = ScoreManager::PlacementChanged().Add([this] { Refresh(); });
    m_subscribedPlacement = true;
    Refresh();
    m_started = true;
}

void ScoreWidget::OnDestroy() {
    // The handlers capture this, so they must be gone before the widget is. The flags skip the
    // removal for a widget that never subscribed, whose tokens are still 0.
    if (m_subscribedScore) ScoreManager::ScoreChanged().Remove(m_scoreToken);
    if (m_subscribedPlacement) ScoreManager::PlacementChanged().Remove(m_placementToken);
}

void ScoreWidget::Refresh() {
    if (m_where == TYPE::GAMEOVER) {
        GameOver();
        return;
    }
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    // The start and game screens begin from 0; on the game screen ScoreChanged then brings the
    // running score.
    SetScore(0);
    SetBestScore(scores->BestScore());
    SetSessionScore(scores->BestSessionScore());
}

void ScoreWidget::GameOver() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    // All three numbers are read before UpdateScores runs, so the score is compared with the
    // records as they stood before that call.
    const int score = scores->Score();
    const int best = scores->BestScore();
    const int sessionBest = scores->BestSessionScore();
    // Equalling the best is not a new best: 100 against 100 gives false.
    const bool newBest = score > best;
    // The record sound depends on the tag too: without a best tag, a new best plays nothing.
    if (engine::SceneObject* tag = m_bestTag.get()) {
        tag->SetActive(newBest);
        if (newBest) {
            TBCore::Keystone::AudioAccess* audio = TBCore::Keystone::Instance().Audio();
            if (TBAudio::AudioSoundList* sounds = audio->AudioSoundList())
                audio->PlaySFX(&sounds->NewRecord, 0, true, false, nullptr, CHANNEL_SFX, 1.0f);
        }
    }
    // At most one tag is on. With best 100 and session best 80, a score of 90 shows this tag,
    // while 120 shows only the best tag.
    if (engine::SceneObject* tag = m_dailyBestTag.get()) tag->SetActive(score > sessionBest && !newBest);
    for (const auto& o : m_toDisableOnBest)
        if (engine::SceneObject* object = o.get()) object->SetActive(!newBest);
    // Unlike the tag above, this ignores newBest, so a score of 120 in that example hides the
    // objects of both lists.
    for (const auto& o : m_toDisableOnSessionBest)
        if (engine::SceneObject* object = o.get()) object->SetActive(score <= sessionBest);
    if (m_useUpdatedRecords) scores->UpdateScores();
    SetScore(score);
    SetBestScore(best);
    SetSessionScore(sessionBest);
    if (!m_useUpdatedRecords) scores->UpdateScores();
}

// A text that is not set is skipped, so a screen may carry just some of the three numbers.
void ScoreWidget::ShowNumber(engine::Text* text, int value, const std::string& suffix) {
    if (text) text->setText(std::to_string(value) + suffix);
}

void ScoreWidget::SetScore(int score) { ShowNumber(m_score.get(), score, m_suffix); }
void ScoreWidget::SetBestScore(int score) { ShowNumber(m_bestScore.get(), score, m_suffix); }
void ScoreWidget::SetSessionScore(int score) { ShowNumber(m_sessionBestScore.get(), score, m_suffix); }

}  // namespace TBGameplay
