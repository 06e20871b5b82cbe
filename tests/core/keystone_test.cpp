// The service locator before and during start-up: every access object is there from the first
// call, over null services until start-up hands over the real ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/facade/keystone.h"
#include "core/facade/tamber.h"

using TBCore::Keystone;
using TBCore::Tamber;

namespace {

// Adds up pulses, so single triggers and bursts can be checked as one number. It reports itself
// supported and enabled, the opposite of what the locator answers when it has no service.
class CountingHaptics : public TBCore::IHapticsService {
public:
    void Trigger(int) override { ++pulses; }
    // A burst counts as its full amount at once; the other arguments have no effect here.
    void TriggerBurst(int amount, float, int, bool) override { pulses += amount; }
    bool GetSupported() const override { return true; }
    bool GetEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    int pulses = 0;
};

// Records the channel of each play call and nothing else. It never runs the callback and never
// looks at the clip, so the tests can pass null clips.
class CountingAudio : public TBCore::IAudioService {
public:
    void Play(const TBAudio::AudioClipReference*, std::uint64_t, bool, bool, std::function<void()>, int channel, float) override {
        channels.push_back(channel);
    }
    void PlayOneShot(engine::AudioClip*, int channel, float, float) override { channels.push_back(channel); }
    void Stop(int) override {}
    TBAudio::AudioSoundList* GetAudioSoundList() override { return nullptr; }
    const TBAudio::AudioClipReference* FindSound(std::string_view) override { return nullptr; }
    bool GetSFXEnabled() const override { return true; }
    void SetSFXEnabled(bool) override {}
    bool GetMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    std::vector<int> channels;
};

class KeystoneTest : public ::testing::Test {
protected:
    // The locator is one object for the whole process. Resetting on both sides keeps services from
    // earlier tests out, and leaves none of this test's local doubles registered for the next.
    void SetUp() override { Keystone::Reset(); }
    void TearDown() override { Keystone::Reset(); }
};

TEST_F(KeystoneTest, BeforeStartUpEveryFacadeCallDoesNothingAndReadsGiveTheDefault) {
    Keystone& keystone = Keystone::Instance();
    ASSERT_NE(keystone.Core(), nullptr);
    ASSERT_NE(keystone.Audio(), nullptr);
    ASSERT_NE(keystone.Haptics(), nullptr);

    // The setters below all use one key with different types. None of the values may show up in
    // the reads that follow, which return the default passed in, or an empty container.
    Tamber::SetInt("k", 5);
    Tamber::SetFloat("k", 5.0f);
    Tamber::SetBool("k", true);
    Tamber::SetLong("k", 5);
    Tamber::SetString("k", "five");
    Tamber::SetList<int>("k", {1, 2});
    Tamber::SetDictionary<std::string, int>("k", {{"a", 1}});
    Tamber::Save();
    EXPECT_EQ(Tamber::GetInt("k", 7), 7);
    EXPECT_EQ(Tamber::GetFloat("k", 7.5f), 7.5f);
    EXPECT_TRUE(Tamber::GetBool("k", true));
    EXPECT_FALSE(Tamber::GetBool("k", false));
    // 2^40 does not fit in 32 bits, so a default narrowed to int on the way through would fail
    // here.
    EXPECT_EQ(Tamber::GetLong("k", 1LL << 40), 1LL << 40);
    EXPECT_EQ(Tamber::GetString("k", "seven"), "seven");
    EXPECT_TRUE(Tamber::GetList<int>("k").empty());
    EXPECT_TRUE((Tamber::GetDictionary<std::string, int>("k").empty()));
    // The missing value counts as 0, so the result is 1.
    EXPECT_EQ(Tamber::IncrementAndSetInt("k"), 1);
    EXPECT_EQ(Tamber::IncrementAndSetInt("k"), 1);  // nothing was kept

    // One flag serves both callbacks: neither a sound nor a pop-up that goes nowhere may report
    // that it has finished.
    bool called = false;
    Tamber::PlaySFX(nullptr, 0, true, false, [&] { called = true; });
    Tamber::PlayMusic(nullptr);
    Tamber::PlayOneShotSFX(nullptr);
    Tamber::TriggerHaptics(3);
    Tamber::ShowPopUpInfo([&] { called = true; });
    EXPECT_FALSE(called);
    // With no service to ask, play is allowed and the device does not count as being in airplane
    // mode.
    EXPECT_TRUE(Tamber::CheckCanPlay());
    EXPECT_FALSE(Tamber::IsInAirplaneMode());

    EXPECT_EQ(keystone.Core()->GetCanvas(), nullptr);
    EXPECT_EQ(keystone.Core()->GetSaveDataManager(), nullptr);
    EXPECT_EQ(keystone.Core()->DeviceGetLanguageCode(), "");
    EXPECT_EQ(keystone.Audio()->AudioSoundList(), nullptr);
    EXPECT_EQ(keystone.Audio()->FindSound("ButtonNegative"), nullptr);
    EXPECT_FALSE(keystone.Audio()->SFXEnabled());
    EXPECT_FALSE(keystone.Audio()->MusicEnabled());
    EXPECT_FALSE(keystone.Haptics()->GetSupported());
    EXPECT_FALSE(keystone.Haptics()->GetEnabled());
}

TEST_F(KeystoneTest, HapticsKeepTheFirstManagerAudioTheLastAndResetGoesBackToNothing) {
    // Two doubles of each kind show which registration wins: the first for haptics, the last for
    // audio.
    CountingHaptics firstHaptics, secondHaptics;
    CountingAudio firstAudio, secondAudio;
    Keystone::Instance().InitialiseHapticsKeystone(&firstHaptics);
    Keystone::Instance().InitialiseHapticsKeystone(&secondHaptics);
    Keystone::Instance().InitialiseAudioKeystone(&firstAudio);
    Keystone::Instance().InitialiseAudioKeystone(&secondAudio);

    Tamber::TriggerHaptics(0);
    // One pulse from the trigger above and three from this burst make the 4 expected of the first
    // manager.
    Keystone::Instance().Haptics()->TriggerBurst(3);
    Tamber::PlaySFX(nullptr);
    Tamber::PlayMusic(nullptr);
    EXPECT_EQ(firstHaptics.pulses, 4);
    EXPECT_EQ(secondHaptics.pulses, 0);
    EXPECT_TRUE(firstAudio.channels.empty());
    // PlaySFX without a channel argument goes to channel 2 and PlayMusic to channel 1, in call
    // order.
    EXPECT_EQ(secondAudio.channels, (std::vector<int>{2, 1}));

    // After the reset the same calls must reach neither double, so the totals stay at 4 pulses and
    // 2 plays.
    Keystone::Reset();
    Tamber::TriggerHaptics(0);
    Tamber::PlaySFX(nullptr);
    EXPECT_EQ(firstHaptics.pulses, 4);
    EXPECT_EQ(secondAudio.channels.size(), 2u);
    EXPECT_FALSE(Keystone::Instance().Haptics()->GetSupported());

    // The second manager was refused earlier because the place was taken; the reset has freed it,
    // so now it is accepted.
    Keystone::Instance().InitialiseHapticsKeystone(&secondHaptics);  // a new start-up after the reset
    Tamber::TriggerHaptics(0);
    EXPECT_EQ(secondHaptics.pulses, 1);
}

}  // namespace
