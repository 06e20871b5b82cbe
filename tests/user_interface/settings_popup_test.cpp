/*
 * Drives the settings pop-up as a player would: a boot scene is loaded over the game's content,
 * taps go through the input driver at the centre of a rect, and frames are run until the click or
 * animation has happened. The tests then compare the audio and haptics services, the stored
 * values, the switch animations and the clip on the effects channel. Boot has to come before
 * anything else in a test, and the helpers for switches need the pop-up to be open. A last test
 * checks URL escaping without an engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/audio_manager.h"
#include "audio/audio_sound_list.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "core/save_data/buckets.h"
#include "core/ui/pop_up_info.h"
#include "platform/content/content_loader.h"
#include "platform/device/reachability.h"
#include "platform/device/test_device_facts.h"
#include "platform/input/input_driver.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"
#include "user_interface/settings/pop_up_settings.h"

using namespace engine;
using TBCore::Keystone;
using TBCore::UI::PopUpBase;
using TBUserInterface::PopUpSettings;

namespace {

// The game's own content (settings, information pop-up, mixer, sound list) under a boot scene like
// the first scene's services: Bootstrap, the core canvas, and a game canvas holding a settings
// button and a sound toggle. A fresh data folder per test; Restart ends the process and starts again.
class SettingsPopUpTest : public testsupport::EngineTest {
protected:
    // Starts the engine only. Each test calls Boot itself, so it can choose the device's memory
    // before the scene loads.
    void SetUp() override { StartEngine(testsupport::ContentPath()); }
    // The reachability set by a test is not part of the engine, so it is reset separately, after
    // the engine has stopped.
    void TearDown() override {
        StopEngine();
        Reachability::Reset();
    }

    // The memory size must be in place before the scene loads, because the services in the scene
    // start on it. The default of 4096 gives a device with haptic support.
    void Boot(int memoryMegabytes = 4096) {
        m_facts.memoryMegabytes = memoryMegabytes;
        Scene* scene = SceneManager::CreateScene("SettingsBoot");
        ASSERT_TRUE(ContentLoader::LoadSceneFile(testsupport::FixturePath("popups/game_boot/SettingsBoot.json"), scene));
    }
    // The order matters: quitting writes the store, the engine then goes, and only after that are
    // the settings closed and reopened over the same folder. The new engine therefore knows just
    // what reached the disk.
    void Restart() {
        eng().Quit();  // the store is written at quit
        m_engine.reset();
        m_data.Reopen();
        StartEngine(testsupport::ContentPath());
        Boot();
    }

    // A tap on the object's rectangle: down in the next frame, the click in the one after.
    void TapOn(const std::string& path) { Tap(Find(path), path); }
    // A closed pop-up or an unknown path turns into a null object, which Tap reports as a failure
    // together with the path.
    void TapOnPopUp(const std::string& path) {  // below the open settings pop-up
        auto* popup = FindObjectOfType<PopUpSettings>();
        Transform* t = popup ? popup->transform()->Find(path) : nullptr;
        Tap(t ? t->gameObject() : nullptr, path);
    }
    // The failed assertion leaves only this helper, and the calling test carries on. Two frames
    // cover the press and the click, so the handler has run on return.
    void Tap(SceneObject* o, const std::string& path) {
        ASSERT_NE(o, nullptr) << path;
        InputDriver::Tap(o->GetComponent<RectTransform>()->screenRect().center());
        Frames(2);
    }
    // Opens the settings pop-up with its button and waits until the opening has played.
    PopUpSettings* Open() {
        TapOn("Canvas/SettingsButton");
        Frames(30);
        return FindObjectOfType<PopUpSettings>();
    }
    // Splits at the first slash: "Canvas/SoundToggle/On" looks up the object "Canvas" and then
    // "SoundToggle/On" below its transform. A path without a slash gives the root object itself,
    // and a missing part gives null.
    static SceneObject* Find(const std::string& path) {
        size_t slash = path.find('/');
        SceneObject* root = SceneObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    // Takes a path below the pop-up's Panel, and gives null when the pop-up is closed or the
    // switch has no animator.
    static TBCore::UI::UIAnimator* Switch(const char* name) {
        auto* popup = FindObjectOfType<PopUpSettings>();
        Transform* t = popup ? popup->transform()->Find(std::string("Panel/") + name) : nullptr;
        return t ? t->GetComponent<TBCore::UI::UIAnimator>() : nullptr;
    }
    // Needs the pop-up open, as the result of Switch is used unchecked. The knob rests at 55 when
    // on and at -55 when off.
    static float KnobX(const char* name) { return Switch(name)->transform()->Find("Knob")->GetComponent<RectTransform>()->anchoredPosition().x; }

    // Looked up anew on each call, so it follows the services of the new engine after a Restart.
    Keystone::AudioAccess* Audio() const { return Keystone::Instance().Audio(); }
    Keystone::HapticsAccess* Haptics() const { return Keystone::Instance().Haptics(); }
    // The clip last started on the sound-effects channel, and whether it still plays.
    const AudioClip* SfxClip() const {
        auto* manager = dynamic_cast<TBAudio::AudioManager*>(Audio()->manager());
        AudioSource* source = manager ? manager->GetAudioSourceForChannel(TBAudio::AudioManager::CHANNEL_SFX) : nullptr;
        // A source that has stopped counts as no clip, so comparing with Positive() or Negative()
        // also requires that the sound is still playing.
        return source && source->isPlaying() ? source->clip() : nullptr;
    }
    const AudioClip* Positive() const { return Audio()->AudioSoundList()->ButtonPositive.audioClip.get(); }
    const AudioClip* Negative() const { return Audio()->AudioSoundList()->ButtonNegative.audioClip.get(); }
    // Callers pass the opposite of the value they expect, so a key that was never written fails
    // the check too.
    static bool StoredBool(std::string_view key, bool whenMissing) { return TBCore::Tamber::GetBool(key, whenMissing); }

    testsupport::TempDataFolder m_data{"settings"};
    TestDeviceFacts m_facts;  // the device the scene starts on
};

TEST_F(SettingsPopUpTest, OpeningShowsEachSwitchAtRestAndPlaysThePositiveSound) {
    Boot();
    TapOn("Canvas/SettingsButton");
    Frames(1);  // the pop-up's first frame
    EXPECT_EQ(SfxClip(), Positive());
    Frames(30);
    auto* popup = FindObjectOfType<PopUpSettings>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    // The pop-up belongs to the core canvas, not to the game canvas that holds the button which
    // opened it.
    EXPECT_EQ(popup->transform()->parent(), Keystone::Instance().Core()->GetCanvas()->transform());
    // ANIM_ON is the resting state. ANIM_SLIDEON here would mean that the switch moved on opening.
    EXPECT_EQ(Switch("SoundRow/SoundSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_ON);
    EXPECT_FLOAT_EQ(KnobX("SoundRow/SoundSwitch"), 55.0f);
    EXPECT_TRUE(popup->transform()->Find("Panel/HapticGroup")->gameObject()->activeSelf());
    EXPECT_EQ(Switch("HapticGroup/HapticSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_ON);
    EXPECT_FALSE(popup->transform()->Find("Panel/FeedbackButton")->gameObject()->activeSelf());
    EXPECT_FALSE(popup->transform()->Find("Panel/PrivacyButton")->gameObject()->activeSelf());
}

TEST_F(SettingsPopUpTest, WithSoundEffectsOffTheSwitchRestsOffWithoutSliding) {
    Boot();
    // Switched off before the pop-up exists, so the switch has to take its first state from the
    // service and not from a tap.
    Audio()->SetSFXEnabled(false);
    TapOn("Canvas/SettingsButton");
    Frames(1);
    EXPECT_EQ(SfxClip(), Positive());  // still played; the "music" snapshot silences it
    Frames(1);
    EXPECT_EQ(Switch("SoundRow/SoundSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_OFF);
    EXPECT_FLOAT_EQ(KnobX("SoundRow/SoundSwitch"), -55.0f);  // at once, no motion
}

TEST_F(SettingsPopUpTest, SwitchingSoundEffectsAndVibrationSlidesSavesAndSounds) {
    Boot();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Audio()->MusicEnabled());

    // The checks that follow run right after the click, while the slide is still the current
    // animation. The knob's final place is read only after 15 more frames.
    TapOnPopUp("Panel/SoundRow/SoundSwitch");
    EXPECT_FALSE(Audio()->SFXEnabled());
    EXPECT_TRUE(Audio()->MusicEnabled());
    EXPECT_FALSE(StoredBool(TBCore::SaveData::BucketAudio::SFX_ENABLED, true));
    EXPECT_TRUE(StoredBool(TBCore::SaveData::BucketAudio::MUSIC_ENABLED, false));  // both switches written
    EXPECT_EQ(Switch("SoundRow/SoundSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_SLIDEOFF);
    EXPECT_EQ(SfxClip(), Negative());
    Frames(15);
    EXPECT_FLOAT_EQ(KnobX("SoundRow/SoundSwitch"), -55.0f);

    // The second tap goes through the same switch, so it must reverse the state, the animation and
    // the sound, and still leave the music alone.
    TapOnPopUp("Panel/SoundRow/SoundSwitch");
    EXPECT_TRUE(Audio()->SFXEnabled());
    EXPECT_TRUE(Audio()->MusicEnabled());
    EXPECT_EQ(Switch("SoundRow/SoundSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_SLIDEON);
    EXPECT_EQ(SfxClip(), Positive());

    TapOnPopUp("Panel/HapticGroup/HapticSwitch");
    EXPECT_FALSE(Haptics()->GetEnabled());
    EXPECT_FALSE(StoredBool(TBCore::SaveData::BucketHaptic::HAPTIC_ENABLED, true));
    EXPECT_EQ(Switch("HapticGroup/HapticSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_SLIDEOFF);
    EXPECT_EQ(SfxClip(), Negative());
    TapOnPopUp("Panel/HapticGroup/HapticSwitch");
    EXPECT_TRUE(Haptics()->GetEnabled());
    EXPECT_EQ(Switch("HapticGroup/HapticSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_SLIDEON);
}

TEST_F(SettingsPopUpTest, WithoutHapticSupportTheVibrationSwitchNeverShows) {
    // With 1023 MB the device counts as having no haptic support, so the whole group is hidden
    // while the sound switch works as usual.
    Boot(1023);
    PopUpSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->transform()->Find("Panel/HapticGroup")->gameObject()->activeSelf());
    EXPECT_EQ(Switch("SoundRow/SoundSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_ON);
}

TEST_F(SettingsPopUpTest, CloseButtonPlaysTheOutroThenThePopUpIsGone) {
    Boot();
    // A Ref turns false once its object is destroyed, which lets the test watch the pop-up go. A
    // raw pointer could not tell.
    Ref<PopUpSettings> popup = Open();
    ASSERT_TRUE(popup);
    TapOnPopUp("Panel/CloseButton");
    EXPECT_EQ(SfxClip(), Negative());
    EXPECT_TRUE(popup);
    // The tap only starts the Outro. The pop-up stays alive until that has played, so it still
    // exists here.
    EXPECT_EQ(popup->uiAnimator()->GetCurrentAnim(), PopUpBase::ANIM_OUTRO);
    Frames(20);  // the Outro lasts 0.2 s
    EXPECT_FALSE(popup);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // The settings button opens a new one.
    EXPECT_NE(Open(), nullptr);
}

TEST_F(SettingsPopUpTest, ChoicesSurviveARestart) {
    Boot();
    ASSERT_NE(Open(), nullptr);
    TapOnPopUp("Panel/SoundRow/SoundSwitch");
    TapOnPopUp("Panel/HapticGroup/HapticSwitch");
    TapOnPopUp("Panel/CloseButton");
    Frames(20);

    Restart();
    EXPECT_FALSE(Audio()->SFXEnabled());
    EXPECT_TRUE(Audio()->MusicEnabled());
    EXPECT_FALSE(Haptics()->GetEnabled());
    ASSERT_NE(Open(), nullptr);
    // The switches start on in a fresh data folder, so finding them at rest in the off state shows
    // that the stored choices were read.
    EXPECT_EQ(Switch("SoundRow/SoundSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_OFF);
    EXPECT_EQ(Switch("HapticGroup/HapticSwitch")->GetCurrentAnim(), PopUpSettings::ANIM_OFF);
    EXPECT_FLOAT_EQ(KnobX("HapticGroup/HapticSwitch"), -55.0f);
}

TEST_F(SettingsPopUpTest, FeedbackOfflineOpensTheInformationPopUpAboveTheSettings) {
    Boot();
    PopUpSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    Reachability::SetForTests(NetworkReachability::ReachableViaCarrier);
    // Called directly because the feedback button is hidden in this content and cannot be tapped.
    // With a connection no second pop-up opens, so the count stays at 1.
    popup->OnEmailPressed();
    EXPECT_EQ(SfxClip(), Positive());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);

    Reachability::SetForTests(NetworkReachability::NotReachable);
    popup->OnEmailPressed();
    EXPECT_EQ(SfxClip(), Negative());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    Transform* canvas = Keystone::Instance().Core()->GetCanvas()->transform();
    // The newest pop-up is the canvas's last child, which places it above the settings.
    auto* info = canvas->GetChild(canvas->childCount() - 1)->GetComponent<TBCore::UI::PopUpInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->bodyText()->text(), "You need an internet connection for this. Please connect and try again.");
}

// The note button shows on only while everything sounds: after the pop-up switched sound effects
// off it shows off, and a press from there switches everything on again.
TEST_F(SettingsPopUpTest, SoundToggleWidgetFollowsThePopUpAndSwitchesMusicAndSoundEffectsTogether) {
    Boot();
    Frames(1);
    EXPECT_TRUE(Find("Canvas/SoundToggle/On")->activeSelf());
    PopUpSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Creates the mixed state, music on and effects off, in which the widget must show its Off
    // picture.
    popup->OnSoundTogglePressed();  // music on, sound effects off
    popup->OnClosePressed();
    Frames(30);
    ASSERT_TRUE(Audio()->MusicEnabled());
    ASSERT_FALSE(Audio()->SFXEnabled());
    EXPECT_FALSE(Find("Canvas/SoundToggle/On")->activeSelf());
    EXPECT_TRUE(Find("Canvas/SoundToggle/Off")->activeSelf());

    // From the mixed state one press brings both on. Flipping each setting separately would have
    // switched the music off here.
    TapOn("Canvas/SoundToggle");
    EXPECT_TRUE(Audio()->MusicEnabled());
    EXPECT_TRUE(Audio()->SFXEnabled());
    EXPECT_TRUE(Find("Canvas/SoundToggle/On")->activeSelf());
    EXPECT_FALSE(Find("Canvas/SoundToggle/Off")->activeSelf());
    // With everything on, the same press switches both off.
    TapOn("Canvas/SoundToggle");
    EXPECT_FALSE(Audio()->MusicEnabled());
    EXPECT_FALSE(Audio()->SFXEnabled());
    EXPECT_FALSE(Find("Canvas/SoundToggle/On")->activeSelf());
    EXPECT_TRUE(Find("Canvas/SoundToggle/Off")->activeSelf());

    Audio()->SetMusicEnabled(true);  // music alone back on: still not everything
    // The music was changed behind the widget's back, so it gets a frame to pick up the new state.
    Frames(1);
    EXPECT_TRUE(Find("Canvas/SoundToggle/Off")->activeSelf());
}

TEST(SettingsEscapeURL, EscapesForAnAddressWithSpacesAsPercentTwenty) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A space becomes %20 and not a plus, and a literal plus becomes %2B. The accented letter is
    // two bytes in UTF-8, each escaped on its own as %C3 and %A9. Letters, the hyphen, the
    // underscore, the dot and the tilde pass unchanged, and empty text stays empty.
    const Case cases[] = {
        {"Belt Drop feedback", "Belt%20Drop%20feedback"},
        {"a+b=c&d", "a%2Bb%3Dc%26d"},
        {"safe-chars_.~", "safe-chars_.~"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PopUpSettings::MyEscapeURL(c.text), c.escaped) << c.text;
}

}  // namespace
