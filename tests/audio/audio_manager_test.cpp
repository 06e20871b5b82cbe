// Audio start-up, the two switches (snapshots, store) and bad scene data.
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_channel.h"
#include "audio/audio_manager.h"
#include "audio/audio_sound_list.h"
#include "audio/sound_boot_fixture.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "core/save_data/buckets.h"
#include "core/save_data/save_data_manager.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

using TBAudio::AudioManager;
using TBCore::Keystone;
using TBCore::SaveData::BucketAudio;

namespace {

// Looks the manager up anew on each call, so a test that restarts the engine gets the new run's
// manager and not a stale pointer. The result is null when there is no audio access object or when
// its manager is of another type.
AudioManager* Manager() {
    auto* access = Keystone::Instance().Audio();
    return access ? dynamic_cast<AudioManager*>(access->manager()) : nullptr;
}

// MusicDb and SfxDb read the level from the mixer group behind a channel, so they need a booted
// scene whose interface has a mixer. With no channels there is nothing for them to dereference.
class AudioManagerTest : public testsupport::SoundBootTest {
protected:
    // Current dB of the music and sound-effect groups.
    float MusicDb() { return Manager()->GetChannel(AudioManager::CHANNEL_MUSIC)->GetAudioMixerGroup()->volume(); }
    float SfxDb() { return Manager()->GetChannel(AudioManager::CHANNEL_SFX)->GetAudioMixerGroup()->volume(); }
};

// Channels are made from the mixer's groups, one each, and the group's index becomes the channel
// number. The object name joins both: group SFX at index 2 gives "SFX Channel (2)".
TEST_F(AudioManagerTest, StartUpBuildsOneSurvivingChannelPerMixerGroupInGroupOrder) {
    Boot();
    AudioManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetChannelCount(), 3);
    const char* names[] = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    const char* groups[] = {"Master", "Music", "SFX"};
    for (int i = 0; i < 3; ++i) {
        TBAudio::AudioChannel* channel = manager->GetChannel(i);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->gameObject()->name(), names[i]);
        EXPECT_EQ(channel->GetAudioMixerGroup()->name(), groups[i]);
        ASSERT_EQ(manager->GetAudioSourceForChannel(i), channel->GetAudioSource());
        // The source must feed its own channel's group, otherwise a snapshot that silences the
        // group would not silence the sounds played on that channel.
        EXPECT_EQ(channel->GetAudioSource()->outputAudioMixerGroup(), channel->GetAudioMixerGroup());
    }
    ASSERT_NE(manager->GetAudioSoundList(), nullptr);
    EXPECT_TRUE(manager->GetMusicEnabled());  // nothing stored yet: both on
    EXPECT_TRUE(manager->GetSFXEnabled());

    // The channels outlive the scene that started them.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("NoInterface"));
    // NoInterface brings no audio interface of its own, so a channel found after this load can
    // only be the one built by the Boot scene.
    EXPECT_NE(engine::SceneObject::Find("SFX Channel (2)"), nullptr);
}

TEST_F(AudioManagerTest, EachPairOfSwitchesPicksItsSnapshot) {
    Boot();
    const struct {
        bool music, sfx;
        float musicDb, sfxDb;  // the fixture's "all", "music", "SFX", "none"
    } cases[] = {
        {true, true, 0, 0},
        {true, false, 0, -80},
        {false, true, -80, 0},
        {false, false, -80, -80},
    };
    // The switches are set one after the other, so a row may pass through a pair that is not its
    // own. From row two to row three, turning music off first gives "none", and turning sound
    // effects on then gives "SFX". Levels are therefore compared only after both calls.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sfx " << c.sfx);
        Manager()->SetMusicEnabled(c.music);
        Manager()->SetSFXEnabled(c.sfx);
        EXPECT_EQ(MusicDb(), c.musicDb);  // at once, without a frame
        EXPECT_EQ(SfxDb(), c.sfxDb);
        Frames(1);
        // Read again after a frame to show that the level stays put once the engine has updated.
        EXPECT_EQ(MusicDb(), c.musicDb);
    }

    // The ad hooks mute everything and give the switches' snapshot back.
    Manager()->SetMusicEnabled(true);
    // The last row left both switches off, where muted and restored would both read -80. With both
    // on, the ad hooks have to move the levels from 0 to -80 and back.
    Manager()->SetSFXEnabled(true);
    Manager()->HandleAdStartedShow();
    EXPECT_EQ(MusicDb(), -80);
    EXPECT_EQ(SfxDb(), -80);
    Manager()->HandleAdShown("rewarded");
    EXPECT_EQ(MusicDb(), 0);
    EXPECT_EQ(SfxDb(), 0);
}

TEST_F(AudioManagerTest, ChangingOneSwitchWritesBothToTheStore) {
    Boot();
    auto* store = Keystone::Instance().Core()->GetSaveDataManager();
    const auto* bucket = store->GetBucketForKey(BucketAudio::MUSIC_ENABLED);
    ASSERT_NE(bucket, nullptr);
    // Nothing is stored under the key yet, so a value found later must have been written by the
    // switch changes below.
    EXPECT_EQ(bucket->FindValue(BucketAudio::MUSIC_ENABLED), nullptr);

    Manager()->SetSFXEnabled(false);  // music on, sound effects off: "music"
    EXPECT_EQ(SfxDb(), -80);
    Keystone::Instance().Audio()->SetSFXEnabled(true);  // through the access object: "all"
    EXPECT_EQ(SfxDb(), 0);
    EXPECT_EQ(MusicDb(), 0);
    // Only the sound-effect switch was touched, yet the music key must now exist too, since a
    // change to one switch stores the pair.
    ASSERT_NE(bucket->FindValue(BucketAudio::MUSIC_ENABLED), nullptr);
    ASSERT_NE(bucket->FindValue(BucketAudio::SFX_ENABLED), nullptr);
    // The default passed is false, so a missing value would fail the check instead of passing as
    // true.
    EXPECT_TRUE(store->GetBool(BucketAudio::MUSIC_ENABLED, "", false));
    EXPECT_TRUE(store->GetBool(BucketAudio::SFX_ENABLED, "", false));
}

TEST_F(AudioManagerTest, SwitchesAreReadBackAfterARestart) {
    Boot();
    Manager()->SetMusicEnable(false);
    Manager()->SetSFXEnabled(true);
    TBCore::Tamber::Save();

    // A new store over the same stored settings reads what the manager wrote.
    TBCore::SaveData::SaveDataManager fresh;
    fresh.Initialise(nullptr);
    // Each default is the opposite of the expected value, so only a value really read from the
    // store can pass.
    EXPECT_FALSE(fresh.GetBool(BucketAudio::MUSIC_ENABLED, "", true));
    EXPECT_TRUE(fresh.GetBool(BucketAudio::SFX_ENABLED, "", false));

    // And the next run starts with them: sound effects only.
    Restart();
    // Restart brings up the engine over the same folder but loads no scene. The services, and with
    // them the manager, come from the scene's Bootstrap, so this has to run before the switches
    // are read.
    Boot();
    EXPECT_FALSE(Manager()->GetMusicEnabled());
    EXPECT_TRUE(Manager()->GetSFXEnabled());
    EXPECT_EQ(MusicDb(), -80);
    EXPECT_EQ(SfxDb(), 0);
}

// The manager exists even without an interface, but has no channels and no sound list. Callers
// must expect a null list, while one-shots still play through a temporary object.
TEST_F(AudioManagerTest, WithoutAnAudioInterfaceSoundsPlayOutsideTheMixer) {
    engine::LogCapture log;
    Boot("NoInterface");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    AudioManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetChannelCount(), 0);
    EXPECT_EQ(manager->GetAudioSoundList(), nullptr);
    manager->SetSFXEnabled(false);  // nothing to switch, no complaint
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // 4410 mono samples at 44100 Hz make a clip of 0.1 s at a constant level of 0.25.
    engine::AudioClip* clip = engine::AudioClip::Create("beep", 4410, 1, 44100, std::vector<float>(4410, 0.25f));
    manager->PlayOneShot(clip, AudioManager::CHANNEL_SFX);
    EXPECT_NE(engine::SceneObject::Find("One shot audio"), nullptr);

    // Channel calls that need a channel say so once each; Stop of a missing channel is quiet.
    manager->Stop(AudioManager::CHANNEL_SFX);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(manager->GetChannel(AudioManager::CHANNEL_SFX), nullptr);
    manager->SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.0f, 1.0f);
    manager->PauseChannel(-1);
    // The three errors come from GetChannel, SetChannelVolumeInTime and PauseChannel, one each.
    // Stop added none, as the zero count just after it shows, and -1 is reported in the same way
    // as a missing channel 2.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no channel"), 3);
}

TEST_F(AudioManagerTest, AnInterfaceWithoutMixerOrSnapshotsIsReportedNotFatal) {
    // Has to exist before Boot, because both errors are logged during start-up.
    engine::LogCapture log;
    Boot("NoMixer");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no mixer"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no \"all\" snapshot"), 1);
    AudioManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetChannelCount(), 0);
    // The sound list does not depend on the mixer: it is still there with no channels, so its
    // references can be played below.
    ASSERT_NE(manager->GetAudioSoundList(), nullptr);
    TBCore::Tamber::PlaySFX(&manager->GetAudioSoundList()->ButtonPositive);  // at the world origin
    EXPECT_NE(engine::SceneObject::Find("One shot audio"), nullptr);
    Frames(2);
}

}  // namespace
