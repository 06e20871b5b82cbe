#pragma once
// GameFeedback: the sounds and pulses of play. A music loop on the music channel from the first
// level on; sound effects (one-shots on the sound-effect channel, so they overlap) when an item
// lands in a box, when one falls out, when a star lights and when a level is passed or failed;
// a haptic pulse on each star and at the level's end; a confetti burst on a pass. The audio
// manager's snapshot and the haptics switch decide what is heard and felt.
//   { "type": "GameFeedback", "m_music": { "audioClip": "asset:audio/clips/MusicPlay", "volume": 0.5 },
//     "m_itemLanded": {...}, "m_itemLost": {...}, "m_starEarned": {...}, "m_levelPassed": {...}, "m_levelFailed": {...},
//     "m_confetti": "#confetti" }
#include "audio/audio_clip_reference.h"
#include "core/base_behaviour.h"
#include "platform/render/particle_system.h"
#include "platform/scene/ref.h"

class GameFeedback : public TBCore::BaseBehaviour {
public:
    void Start() override;      // listens to the level's events
    void OnDestroy() override;  // stops listening

    static void Reflect(engine::TypeBuilder<GameFeedback>& t);

private:
    void OnGameStarted();
    void OnScoreChanged(int score, int change);
    void OnStarEarned(int star);
    void OnLevelEnded(bool passed);
    static void PlayEffect(const TBAudio::AudioClipReference& sound);

    TBAudio::AudioClipReference m_music;
    TBAudio::AudioClipReference m_itemLanded;
    TBAudio::AudioClipReference m_itemLost;
    TBAudio::AudioClipReference m_starEarned;
    TBAudio::AudioClipReference m_levelPassed;
    TBAudio::AudioClipReference m_levelFailed;
    engine::Ref<engine::ParticleSystem> m_confetti;  // bursts on a pass (optional)
    bool m_listening = false;
};
