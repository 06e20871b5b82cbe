// Playing on channels: force, the end-of-clip callback, one-shots outside the mixer, volume
// changes over time and faded pauses. The fixture's Tone is a 0.5 s square wave at ±0.5.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/audio_channel.h"
#include "audio/audio_clip_reference.h"
#include "audio/audio_manager.h"
#include "audio/audio_sound_list.h"
#include "audio/sound_boot_fixture.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_object.h"

using TBAudio::AudioManager;
using TBCore::Keystone;
using TBCore::Tamber;

namespace {

class AudioChannelTest : public testsupport::SoundBootTest {
protected:
    void SetUp() override {
        SoundBootTest::SetUp();
        Boot();
        manager = dynamic_cast<AudioManager*>(Keystone::Instance().Audio()->manager());
        ASSERT_NE(manager, nullptr);
        sounds = manager->GetAudioSoundList();
        ASSERT_NE(sounds, nullptr);
        tone = &sounds->ButtonPositive;   // Tone, 0.5 s, volume 1
        click = &sounds->ButtonNegative;  // Click, 0.1 s, volume 0.5
    }
    engine::AudioSource* Sfx() { return manager->GetAudioSourceForChannel(AudioManager::CHANNEL_SFX); }
    float Peak() { return engine::AudioSystem::Get()->peakLevel(); }

    AudioManager* manager = nullptr;
    TBAudio::AudioSoundList* sounds = nullptr;
    const TBAudio::AudioClipReference* tone = nullptr;
    const TBAudio::AudioClipReference* click = nullptr;
};

TEST_F(AudioChannelTest, PlaySFXOnABusyChannelReplacesOnlyWhenForced) {
    Tamber::PlaySFX(tone);
    Frames(3);
    ASSERT_TRUE(Sfx()->isPlaying());
    EXPECT_EQ(Sfx()->clip(), tone->audioClip.get());
    EXPECT_FLOAT_EQ(Sfx()->volume(), 1.0f);

    Tamber::PlaySFX(click, 0, /*force*/ false);  // dropped: the tone goes on
    EXPECT_EQ(Sfx()->clip(), tone->audioClip.get());
    EXPECT_GT(Sfx()->time(), 0.04f);

    Tamber::PlaySFX(click);  // forced: the click replaces it, at base volume × its own 0.5
    EXPECT_EQ(Sfx()->clip(), click->audioClip.get());
    EXPECT_FLOAT_EQ(Sfx()->volume(), 0.5f);
    Frames(1);
    EXPECT_TRUE(Sfx()->isPlaying());
    EXPECT_LT(Sfx()->time(), 0.04f);

    // Unforced on an idle channel plays; music goes to channel 1.
    Frames(12);
    ASSERT_FALSE(Sfx()->isPlaying());
    Tamber::PlaySFX(tone, 0, false);
    EXPECT_TRUE(Sfx()->isPlaying());
    Tamber::PlayMusic(tone, 0, true, /*looping*/ true);
    engine::AudioSource* music = manager->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());

    // A reference without a clip plays nothing.
    manager->Stop(AudioManager::CHANNEL_SFX);
    Tamber::PlaySFX(&sounds->Example);
    EXPECT_FALSE(Sfx()->isPlaying());
}

TEST_F(AudioChannelTest, TheCallbackRunsOneClipLengthAfterPlayEvenWhenLooping) {
    int calls = 0;
    double calledAt = -1;
    const double start = engine::Time::timeAsDouble();
    auto note = [&] {
        ++calls;
        calledAt = engine::Time::timeAsDouble() - start;
    };
    Tamber::PlaySFX(tone, 0, true, /*looping*/ true, note);
    eng().RunSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    eng().RunSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 0.5, 1.5 / 60);
    EXPECT_TRUE(Sfx()->isPlaying());  // it loops on, and calls no more
    eng().RunSeconds(1.2f);
    EXPECT_EQ(calls, 1);

    // A clip that replaces another takes the pending call's place: the first callback never
    // runs and the second runs once, one length of its own clip after its Play.
    int first = 0, second = 0;
    Tamber::PlaySFX(tone, 0, true, false, [&] { ++first; });
    eng().RunSeconds(0.3f);
    Tamber::PlaySFX(click, 0, true, false, [&] { ++second; });
    eng().RunSeconds(0.15f);
    EXPECT_EQ(second, 1);
    eng().RunSeconds(0.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A dropped (unforced) play and a reference without a clip never call back.
    Tamber::PlaySFX(tone, 0, true, true);
    Tamber::PlaySFX(click, 0, false, false, [&] { ++first; });
    Tamber::PlaySFX(&sounds->Example, 0, true, false, [&] { ++first; }, AudioManager::CHANNEL_MUSIC);
    eng().RunSeconds(1.0f);
    EXPECT_EQ(first, 0);
}

TEST_F(AudioChannelTest, OneShotWithoutChannelPlaysAtFullVolumeOutsideTheMixer) {
    manager->SetMusicEnabled(false);
    manager->SetSFXEnabled(false);  // "none": every group silent

    // On the sound-effect channel the snapshot silences it.
    manager->PlayOneShot(tone->audioClip.get(), AudioManager::CHANNEL_SFX);
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);
    manager->Stop(AudioManager::CHANNEL_SFX);

    // Channel -1 (and any number without a channel) plays at the origin, at full volume.
    for (int channel : {AudioManager::CHANNEL_ONESHOT, 7}) {
        SCOPED_TRACE(channel);
        manager->PlayOneShot(tone->audioClip.get(), channel, 0.2f, 2.0f);  // volume and pitch are not used there
        engine::SceneObject* holder = engine::SceneObject::Find("One shot audio");
        ASSERT_NE(holder, nullptr);
        auto* source = holder->GetComponent<engine::AudioSource>();
        EXPECT_EQ(source->outputAudioMixerGroup(), nullptr);
        EXPECT_EQ(source->volume(), 1.0f);
        EXPECT_EQ(source->pitch(), 1.0f);
        EXPECT_EQ(holder->transform()->position(), glm::vec3(0.0f));
        Frames(1);
        EXPECT_FLOAT_EQ(Peak(), 0.5f);  // the clip's own level
        eng().RunSeconds(0.6f);         // ended and removed
        EXPECT_EQ(engine::SceneObject::Find("One shot audio"), nullptr);
    }

    // Play on a channel that does not exist falls back the same way, ignoring its extras.
    int calls = 0;
    manager->Play(tone, 5, 44100, false, true, [&] { ++calls; }, 0.5f);
    engine::SceneObject* holder = engine::SceneObject::Find("One shot audio");
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->GetComponent<engine::AudioSource>()->loop());
    eng().RunSeconds(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(AudioChannelTest, OneShotsLayerOverTheChannelsClipAndSetItsPitch) {
    Tamber::PlaySFX(tone);
    Tamber::PlayOneShotSFX(click->audioClip.get(), 1.0f, AudioManager::CHANNEL_SFX, 1.5f);
    EXPECT_EQ(Sfx()->clip(), tone->audioClip.get());  // the clip plays on under the one-shot
    EXPECT_FLOAT_EQ(Sfx()->pitch(), 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Peak(), 1.0f);  // two ±0.5 squares, in step at the start
    Tamber::PlayOneShotSFX(nullptr);  // nothing, quietly
    manager->Stop(AudioManager::CHANNEL_SFX);  // one-shots too
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioChannelTest, ChannelVolumeChangesAtOnceOrLinearlyOverTime) {
    Tamber::PlaySFX(tone, 0, true, true);
    manager->SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.0f, 0.0f);
    EXPECT_EQ(Sfx()->volume(), 0.0f);
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);

    manager->SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 1.0f, 0.0f);
    manager->SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.0f, 1.0f);
    EXPECT_NEAR(Sfx()->volume(), 1.0f - 1.0f / 60, 1e-4);  // the first step is taken in the call's frame
    std::vector<float> seen;
    for (int i = 0; i < 65; ++i) {
        Frames(1);
        seen.push_back(Sfx()->volume());
    }
    EXPECT_NEAR(seen[28], 0.5f, 0.02f);  // 30 steps of 1/60 s
    for (size_t i = 1; i < 58; ++i) EXPECT_NEAR(seen[i - 1] - seen[i], 1.0f / 60, 1e-3) << "frame " << i;
    EXPECT_EQ(seen.back(), 0.0f);
    EXPECT_TRUE(Sfx()->isPlaying());  // silent, not stopped
}

TEST_F(AudioChannelTest, FadedPauseGoesSilentThenPausesAndAFadedUnpauseComesBack) {
    TBAudio::AudioChannel* channel = manager->GetChannel(AudioManager::CHANNEL_SFX);
    Tamber::PlaySFX(tone, 0, true, true);
    channel->Pause(0.5f);
    EXPECT_TRUE(channel->GetChannelPaused());
    eng().RunSeconds(0.25f);
    EXPECT_NEAR(Sfx()->volume(), 0.5f, 0.05f);
    EXPECT_TRUE(Sfx()->isPlaying());
    eng().RunSeconds(0.35f);
    EXPECT_EQ(Sfx()->volume(), 0.0f);
    EXPECT_FALSE(Sfx()->isPlaying());  // paused at silence

    channel->SetVolume(0.8f);
    channel->Unpause(0.5f);  // resumes and rises to the base volume
    EXPECT_FALSE(channel->GetChannelPaused());
    EXPECT_TRUE(Sfx()->isPlaying());
    eng().RunSeconds(0.25f);
    EXPECT_NEAR(Sfx()->volume(), 0.4f, 0.05f);
    eng().RunSeconds(0.35f);
    EXPECT_FLOAT_EQ(Sfx()->volume(), 0.8f);

    // Without a time both act at once and leave the volume alone.
    manager->PauseChannel(AudioManager::CHANNEL_SFX);
    EXPECT_FALSE(Sfx()->isPlaying());
    manager->UnpauseChannel(AudioManager::CHANNEL_SFX);
    EXPECT_TRUE(Sfx()->isPlaying());
    EXPECT_FLOAT_EQ(Sfx()->volume(), 0.8f);
}

}  // namespace
