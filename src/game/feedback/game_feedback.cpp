/*
 * Translates game events into music, sound effects, haptics and confetti. Start subscribes to the
 * static events and OnDestroy takes the same handlers off again; the events outlive this
 * component, so a handler left behind would be called on a destroyed object. Sounds and confetti
 * are optional and are skipped when not set, while the haptic pulses are requested regardless.
 */
#include "game/feedback/game_feedback.h"

#include "core/facade/tamber.h"
#include "game/feedback_events.h"
#include "game/gameplay_events.h"
#include "haptics/haptics_manager.h"

ENGINE_REGISTER_TYPE(GameFeedback, "GameFeedback");

using HapticType = TBHaptics::Haptics::HapticsManager::HapticType;

void GameFeedback::Reflect(engine::TypeBuilder<GameFeedback>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_music", &GameFeedback::m_music)
        .Field("m_itemLanded", &GameFeedback::m_itemLanded)
        .Field("m_itemLost", &GameFeedback::m_itemLost)
        .Field("m_starEarned", &GameFeedback::m_starEarned)
        .Field("m_levelPassed", &GameFeedback::m_levelPassed)
        .Field("m_levelFailed", &GameFeedback::m_levelFailed)
        .Field("m_confetti", &GameFeedback::m_confetti);
}

void GameFeedback::Start() {
    GameplayEvents::GameStarted.Add({this, &GameFeedback::OnGameStarted});
    FeedbackEvents::ScoreChanged.Add({this, &GameFeedback::OnScoreChanged});
    FeedbackEvents::StarEarned.Add({this, &GameFeedback::OnStarEarned});
    FeedbackEvents::LevelEnded.Add({this, &GameFeedback::OnLevelEnded});
    m_listening = true;
    // Called directly after subscribing, so a start event sent earlier still leads to music; if
    // another start event follows, the playing loop is kept.
    OnGameStarted();  // the first level may have started before this component did
}

void GameFeedback::OnDestroy() {
    // Nothing was subscribed if the component is destroyed before its Start has run.
    if (!m_listening) return;
    GameplayEvents::GameStarted.Remove({this, &GameFeedback::OnGameStarted});
    FeedbackEvents::ScoreChanged.Remove({this, &GameFeedback::OnScoreChanged});
    FeedbackEvents::StarEarned.Remove({this, &GameFeedback::OnStarEarned});
    FeedbackEvents::LevelEnded.Remove({this, &GameFeedback::OnLevelEnded});
    m_listening = false;
}

void GameFeedback::OnGameStarted() {
    // Without force a playing loop goes on, so every level start keeps one seamless loop.
    if (m_music.audioClip) TBCore::Tamber::PlayMusic(&m_music, 0, false, true);
}

// Only the sign of the change picks the sound; the score itself is not used.
void GameFeedback::OnScoreChanged(int, int change) { PlayEffect(change > 0 ? m_itemLanded : m_itemLost); }

void GameFeedback::OnStarEarned(int) {
    PlayEffect(m_starEarned);
    TBCore::Tamber::TriggerHaptics(HapticType::LIGHT);
}

void GameFeedback::OnLevelEnded(bool passed) {
    PlayEffect(passed ? m_levelPassed : m_levelFailed);
    TBCore::Tamber::TriggerHaptics(passed ? HapticType::SUCCESS : HapticType::FAIL);
    // Confetti needs both an assigned particle system and a pass.
    if (engine::ParticleSystem* confetti = m_confetti.get(); confetti && passed) confetti->Play();
}

void GameFeedback::PlayEffect(const TBAudio::AudioClipReference& sound) {
    // The volume set beside the clip in the data goes with each shot.
    if (engine::AudioClip* clip = sound.audioClip.get()) TBCore::Tamber::PlayOneShotSFX(clip, sound.volume);
}
