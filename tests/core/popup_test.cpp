/*
 * Follows pop-ups through their life on the core canvas, then checks the safe-area and spinner
 * widgets that sit on the same canvas. Showing one copies a template under the canvas, raises the
 * active count and announces it. Closing plays the click, waits for an Outro if one can play, runs
 * the callback and destroys the object, which lowers the count and announces it again. Time moves
 * only when a test calls Frames, at 60 frames a second, so frame counts stand for durations.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_sound_list.h"
#include "core/events/core_events.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "core/ui/loading_spinner_widget.h"
#include "core/ui/pop_up_force_connection.h"
#include "core/ui/pop_up_info.h"
#include "core/ui/tamber_canvas.h"
#include "platform/content/resources.h"
#include "platform/device/reachability.h"
#include "platform/input/screen.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

using namespace engine;
using TBCore::Keystone;
using TBCore::Events::CoreEvents;
using TBCore::Events::UIEvents;
using TBCore::UI::PopUpBase;
using TBCore::UI::PopUpInfo;

namespace {

// The popups fixture booted the way the game boots: Bootstrap with the core UI interface (core
// canvas CoreCanvas, info and forced-connection templates) and audio (ButtonNegative = Negative).
// Templates: Fading (Intro 0.2 s, Outro 0.5 s), Plain (no animator), NotAPopUp, Info, ForceConnection.
class PopUpTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        StartEngine(testsupport::FixturePath("popups"));
        ASSERT_TRUE(SceneManager::LoadSceneNow("Popups"));
        // Added before any pop-up exists, so the list starts with the first one. It receives the
        // new count on closing as well as on showing.
        UIEvents::PopUpShown().Add([this](int count) { shown.push_back(count); });
    }
    // Reachability and the screen are set through static calls, so values left by a test could
    // carry over into the next one.
    void TearDown() override {
        StopEngine();
        Reachability::Reset();
        Screen::SetResolution(1080, 1920);  // the whole screen safe again
    }

    Transform* CoreCanvas() const { return Keystone::Instance().Core()->GetCanvas()->transform(); }
    // The clip playing on the sound-effects channel, or null.
    const AudioClip* SfxPlaying() const {
        // The facade hands out the service interface; the channel's source can be reached only
        // through the concrete manager. Should the cast fail, the result is null, as if nothing
        // were playing.
        auto* manager = dynamic_cast<TBAudio::AudioManager*>(Keystone::Instance().Audio()->manager());
        AudioSource* source = manager ? manager->GetAudioSourceForChannel(TBAudio::AudioManager::CHANNEL_SFX) : nullptr;
        return source && source->isPlaying() ? source->clip() : nullptr;
    }
    const AudioClip* ButtonNegative() const { return Keystone::Instance().Audio()->AudioSoundList()->ButtonNegative.audioClip.get(); }

    testsupport::TempDataFolder m_data{"popups"};
    std::vector<int> shown;  // PopUpShown counts, in order
};

TEST_F(PopUpTest, AShownPopUpIsCountedAndDrawnAboveEverythingOnTheCoreCanvas) {
    // An ordinary child that was there first, so being the last sibling means something for the
    // pop-up.
    SceneObject::Create("Earlier", CoreCanvas());
    PopUpInfo* first = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Fading");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), CoreCanvas());
    // Later siblings are drawn over earlier ones, so the last index is the top.
    EXPECT_EQ(first->transform()->GetSiblingIndex(), CoreCanvas()->childCount() - 1);
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());
    // The other overload, which takes a loaded template instead of a path. The second pop-up must
    // now take the top place from the first.
    PopUpInfo* second = PopUpBase::ShowPopup<PopUpInfo>(Resources::Load("Prefabs/Popups/Plain"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform()->GetSiblingIndex(), CoreCanvas()->childCount() - 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));

    // The opening state is entered by the template's animator on its own and tracked.
    Frames(1);
    EXPECT_EQ(first->uiAnimator()->GetCurrentAnim(), PopUpBase::ANIM_INTRO);

    // Destroys at once, without Close or an Outro. The count must still fall, so it is tied to the
    // object's destruction and not to closing.
    DestroyImmediate(second->gameObject());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1}));
}

TEST_F(PopUpTest, CloseWithAnOutroDestroysThePopUpOnlyAfterTheOutrosFirstPass) {
    std::vector<std::string> events;
    // The Ref turns false once its object is destroyed, which lets the callback report whether the
    // pop-up was still there. The lambda captures it by reference and runs only after Close, when
    // the variable has long been assigned.
    Ref<PopUpInfo> popup = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Fading", [&] {
        events.emplace_back(popup ? "closed while alive" : "closed after destruction");
    });
    ASSERT_TRUE(popup);
    // 20 frames are about 0.33 s.
    Frames(20);  // the Intro (0.2 s) is over
    popup->Close();
    EXPECT_EQ(SfxPlaying(), ButtonNegative());
    popup->Close();  // a second press while it goes changes nothing
    // The callback waits for the Outro; Close itself does not run it.
    EXPECT_TRUE(events.empty());

    int frames = 0;
    // The limit ends the loop if the pop-up never goes, and the frame check below then fails
    // instead of the test hanging.
    while (popup && frames < 120) {
        Frames(1);
        ++frames;
        // A pop-up that is on its way out still counts as active until it is destroyed.
        if (popup) EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    }
    // 0.5 s of Outro at 60 frames a second; the callback ran in the frame that ended with the destruction.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 33);
    // A single entry also shows that the second Close did not lead to a second callback.
    EXPECT_EQ(events, std::vector<std::string>{"closed while alive"});
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(shown, (std::vector<int>{1, 0}));
}

TEST_F(PopUpTest, CloseWithoutAnOutroCallsBackAndDestroysInTheSameFrame) {
    int closed = 0;
    Ref<PopUpInfo> popup = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Plain", [&] { ++closed; });
    ASSERT_TRUE(popup);
    Frames(2);
    // The handler of the close button; without an Outro it runs the callback before it returns.
    popup->OnClosedPopUpPressed();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(SfxPlaying(), ButtonNegative());
    EXPECT_TRUE(popup);  // gone at the end of this frame
    Frames(1);
    EXPECT_FALSE(popup);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);

    // A pop-up whose Outro cannot play (its animator switched off) goes at once too.
    Ref<PopUpInfo> fading = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Fading", [&] { ++closed; });
    // This template does have an Outro, but a stopped animator would never finish it, and a pop-up
    // that waited for it would stay open for good.
    fading->uiAnimator()->StopAnimator();
    fading->Close();
    // The counter is shared with the first half: 1 from the plain pop-up, 2 with this one.
    EXPECT_EQ(closed, 2);
    Frames(1);
    EXPECT_FALSE(fading);
}

// A back press is sent to all listening pop-ups, so each has to decide by the active count whether
// it may close. With two open, neither does.
TEST_F(PopUpTest, BackPressClosesTheOnlyPopUpButNotOneOfTwo) {
    Ref<PopUpInfo> a = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Plain");
    Ref<PopUpInfo> b = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Plain");
    Frames(1);
    ASSERT_EQ(PopUpBase::NumPopupsActive(), 2);
    CoreEvents::SendSystemBackPressedEvent();
    Frames(1);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);

    // Removes b without a back press, so that a is alone when the next one arrives.
    DestroyImmediate(b->gameObject());
    CoreEvents::SendSystemBackPressedEvent();
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(CoreEvents::SystemBackPressed().Count(), 0);  // listeners leave with their pop-ups

    // The forced-connection pop-up refuses the back press even alone.
    Reachability::SetForTests(NetworkReachability::NotReachable);
    // The network is already set to unreachable at this point; this pop-up closes by itself when
    // it finds a connection.
    Ref<TBCore::UI::PopUpForceConnection> force =
        PopUpBase::ShowPopup<TBCore::UI::PopUpForceConnection>("Prefabs/Popups/ForceConnection");
    ASSERT_TRUE(force);
    CoreEvents::SendSystemBackPressedEvent();
    Frames(1);
    EXPECT_TRUE(force);
}

TEST_F(PopUpTest, ForcedConnectionPopUpChecksOnceASecondAndClosesWhenOnline) {
    Reachability::SetForTests(NetworkReachability::NotReachable);
    Ref<TBCore::UI::PopUpForceConnection> force =
        PopUpBase::ShowPopup<TBCore::UI::PopUpForceConnection>("Prefabs/Popups/ForceConnection");
    ASSERT_TRUE(force);
    Frames(150);  // offline for 2.5 s: it stays
    EXPECT_TRUE(force);
    Reachability::SetForTests(NetworkReachability::ReachableViaLocalArea);
    int frames = 0;
    // Counts the frames from the moment the network is back until the pop-up is gone.
    while (force && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(force);
    // One second is 60 frames; the two more leave room for the check and the destruction to fall
    // in later frames.
    EXPECT_LE(frames, 62);  // at the next check, at most a second later
    EXPECT_GE(frames, 2);
}

TEST_F(PopUpTest, InformationPopUpKeepsOrReplacesItsBodyText) {
    struct Case {
        const char* overrideText;
        const char* expected;
    };
    // An empty override keeps the text from the template; any other string replaces it.
    for (const Case& c : {Case{"", "The template's own text"}, Case{"No connection", "No connection"}}) {
        SCOPED_TRACE(c.overrideText);
        int closed = 0;
        TBCore::Tamber::ShowPopUpInfo([&] { ++closed; }, c.overrideText);
        // ShowPopUpInfo returns nothing, so the new pop-up is picked up as the last child, the
        // place a shown pop-up takes.
        auto* info = CoreCanvas()->GetChild(CoreCanvas()->childCount() - 1)->GetComponent<PopUpInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->bodyText()->text(), c.expected);
        info->Close();
        // The callback has already run, so the count is right without a frame; the object itself
        // needs the frame below.
        EXPECT_EQ(closed, 1);
        Frames(1);
        EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    }
}

TEST_F(PopUpTest, UnusableTemplatesGiveNoPopUpAndOneErrorLine) {
    LogCapture log;
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Missing"), nullptr);
    // The cast chooses the template overload; a bare nullptr could also mean the path.
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpInfo>(static_cast<const SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/NotAPopUp"), nullptr);
    // One line for each of the three calls: a path with nothing behind it, a null template, and a
    // template without the component.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "has no PopUpInfo component"), 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // A failed show must neither change the count nor announce one.
    EXPECT_TRUE(shown.empty());
}

TEST_F(PopUpTest, WithoutACoreCanvasNothingIsShown) {
    // Replaces the engine that SetUp booted. No scene is loaded into the new one, so no Bootstrap
    // runs and the core has no canvas to give.
    StartEngine(testsupport::FixturePath("popups"));  // no start-up: no core UI
    LogCapture log;
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Plain"), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no core canvas"), 1);
    TBCore::Tamber::ShowPopUpInfo(nullptr, "quietly nothing");
    // Still the single error from ShowPopup: going through Tamber without a core UI adds no line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpTest, TamberCanvasInsetsTheSafeArea) {
    auto* safe = CoreCanvas()->Find("SafeArea")->GetComponent<TBCore::UI::TamberCanvas>();
    ASSERT_NE(safe, nullptr);
    Frames(1);
    // No sprite set: the background is hidden; the whole screen is safe: no insets.
    EXPECT_FALSE(CoreCanvas()->Find("SafeArea/Background")->gameObject()->activeSelf());
    EXPECT_EQ(safe->rect()->offsetMin(), glm::vec2(0, 0));
    EXPECT_EQ(safe->rect()->offsetMax(), glm::vec2(0, 0));

    struct Case {
        const char* label;
        Rect safeArea;  // pixels of a 1080 x 1920 screen
        glm::vec2 offsetMin, offsetMax;
    };
    // Offsets are measured from the stretched anchors. In the first case the safe area runs from y
    // = 96 to 96 + 1680 = 1776, so the lower offset is 96 and the upper one 1776 - 1920 = -144.
    // The last case checks that earlier insets are taken back.
    const Case cases[] = {
        {"home bar and notch", {0, 96, 1080, 1920 - 96 - 144}, {0, 96}, {0, -144}},
        {"notch only", {0, 0, 1080, 1920 - 120}, {0, 0}, {0, -120}},
        {"whole screen again", {0, 0, 1080, 1920}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Screen::setSafeArea(c.safeArea);
        Frames(1);  // taken in on the next frame
        EXPECT_NEAR(safe->rect()->offsetMin().y, c.offsetMin.y, 1e-3f);
        EXPECT_NEAR(safe->rect()->offsetMax().y, c.offsetMax.y, 1e-3f);
        // The insets go into the offsets alone; the anchors stay stretched over the whole parent.
        EXPECT_EQ(safe->rect()->anchorMin(), glm::vec2(0, 0));
        EXPECT_EQ(safe->rect()->anchorMax(), glm::vec2(1, 1));
    }
}

TEST_F(PopUpTest, SafeAreaFromTheBottomEdgeLeavesOffsetsAsTheyAre) {
    // A safe area starting at y = 0 and reaching the top: designer offsets stay.
    SceneObject* panel = SceneObject::Create("Panel", CoreCanvas());
    // The rectangle gets its anchors and offsets before TamberCanvas is added, so the component
    // finds a finished layout. Non-zero offsets on all four sides would reveal any overwriting.
    auto* rect = panel->AddComponent<RectTransform>();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setOffsetMin({10, 20});
    rect->setOffsetMax({-10, -30});
    panel->AddComponent<TBCore::UI::TamberCanvas>();
    Frames(1);
    EXPECT_EQ(rect->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect->offsetMax(), glm::vec2(-10, -30));
}

// The widget counts requests and shows its own object while the count is above zero, so
// overlapping requests share one spinner.
TEST_F(PopUpTest, LoadingSpinnerShowsWhileRequestsArePending) {
    SceneObject* spinnerObject = SceneObject::Create("Spinner", CoreCanvas());
    auto* spinner = spinnerObject->AddComponent<TBCore::UI::LoadingSpinnerWidget>();
    EXPECT_FALSE(spinnerObject->activeSelf());  // starts hidden
    spinner->AddRequest();
    spinner->AddRequest();
    EXPECT_TRUE(spinnerObject->activeSelf());
    // Two requests minus one leaves one pending, so it stays visible.
    spinner->RemoveRequest();
    EXPECT_TRUE(spinnerObject->activeSelf());
    spinner->RemoveRequest();
    // If the count went to -1 here, the next request would only bring it back to 0 and the spinner
    // would stay hidden.
    spinner->RemoveRequest();  // below zero: the count stays 0
    EXPECT_FALSE(spinnerObject->activeSelf());
    EXPECT_EQ(spinner->pendingRequests(), 0);
    spinner->AddRequest();
    // Drops whatever is pending in one call, without a matching RemoveRequest.
    spinner->Clear();
    EXPECT_FALSE(spinnerObject->activeSelf());
}

}  // namespace
