/*
 * Drives a UIAnimator on top of a real Animator, frame by frame, and checks what it plays, when it
 * reports the end of an animation and where it puts its object. A test fills an AnimatorController
 * with clips of known length, builds an object on it, requests a state and then steps the engine
 * in frames of 0.1 s. A request takes effect on the next step, and the UIAnimator's view of the
 * clip time runs one frame behind the Animator, so expected frame numbers include that extra
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/ui_animator.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "support/animation_clips.h"
#include "support/engine_fixture.h"

using namespace engine;
using TBCore::UI::UIAnimator;
using TBCore::UI::UIAnimState;

namespace {

// GoogleTest constructs a new fixture for each test, so the controller starts without states. A
// test adds the states it needs before its first step.
class UIAnimatorTest : public testsupport::EngineTest {
protected:
    // Object "Panel" with an Animator on `controller` and a UIAnimator knowing `states`.
    UIAnimator* Make(const std::vector<UIAnimState>& states, glm::vec3 position = glm::vec3(0.0f)) {
        // The position is set before any frame runs, so relative and blended plays start from it
        // rather than from the origin.
        SceneObject* o = SceneObject::Create("Panel");
        o->transform()->setLocalPosition(position);
        o->AddComponent<Animator>()->setRuntimeAnimatorController(&controller);
        UIAnimator* ui = o->AddComponent<UIAnimator>();
        // These names are the UIAnimator's own list, separate from the controller's states.
        // PlayAnimation refuses a name that is missing here even if the controller has it.
        for (const UIAnimState& s : states) ui->AddState(s);
        return ui;
    }
    static UIAnimState Named(const char* name) { return UIAnimState{.animationName = name}; }
    void Step(int frames = 1) {
        // With 0.1 s per frame, a 1 s clip advances by 0.1 of its length per step, which keeps the
        // expected times easy to work out.
        for (int i = 0; i < frames; ++i) eng().Step(0.1f);
    }

    testsupport::AnimationClips clips;
    AnimatorController controller;
};

// Twelve frames cover 1.2 s, more than two passes of the 0.5 s clip, so a callback that fired on
// every pass of the looping clip would be counted twice.
TEST_F(UIAnimatorTest, FinishCallbackRunsOnceAfterTheFirstPass) {
    struct Case {
        const char* label;
        bool loop;
    };
    for (const Case& c : {Case{"once", false}, Case{"looping", true}}) {
        SCOPED_TRACE(c.label);
        AnimatorController local;
        local.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
        local.AddState({.name = "Show", .clip = clips.Make("Show", 0.5f, c.loop)});
        SceneObject* o = SceneObject::Create(c.label);
        o->AddComponent<Animator>()->setRuntimeAnimatorController(&local);
        UIAnimator* ui = o->AddComponent<UIAnimator>();
        ui->AddState("Show");

        int calls = 0;
        // Declared outside the loop because the callback captures it by reference and records the
        // frame it ran in; -1 means it never ran.
        int frame = 0, calledAt = -1;
        ASSERT_TRUE(ui->PlayAnimation("Show", [&] { ++calls; calledAt = frame; }));
        EXPECT_EQ(ui->GetCurrentAnim(), "");  // requested, not yet entered
        for (frame = 1; frame <= 12; ++frame) {
            Step();
            if (frame == 1) {
                EXPECT_EQ(ui->GetCurrentAnim(), "Show");
                EXPECT_FALSE(ui->activeAnimHasFinished());
            }
        }
        // Five frames of 0.1 s reach the end of the 0.5 s clip; the sixth frame's test sees it.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(calledAt, 6);
        EXPECT_TRUE(ui->activeAnimHasFinished());
        EXPECT_EQ(ui->GetCurrentAnim(), "Show");
        // The clip time is not held at 1 when the pass ends. It keeps growing for the looping and
        // the non-looping clip alike.
        EXPECT_GT(ui->currentClipTime(), 1.0f);
    }
}

// With no length to play, the end is still not reported in the frame that enters the state: the
// first step enters and the second finishes. The three further steps show that the callback is
// gone once it has run.
TEST_F(UIAnimatorTest, ZeroLengthStateFinishesOnTheFirstFrameAfterItWasEntered) {
    controller.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
    controller.AddState({.name = "Snap", .clip = clips.Make("Snap", 0.0f)});
    controller.AddState({.name = "Empty"});  // no clip at all
    UIAnimator* ui = Make({Named("Snap"), Named("Empty")});
    for (const char* state : {"Snap", "Empty"}) {
        SCOPED_TRACE(state);
        int calls = 0;
        ASSERT_TRUE(ui->PlayAnimation(state, [&] { ++calls; }));
        Step();  // entered
        EXPECT_EQ(ui->GetCurrentAnim(), state);
        EXPECT_EQ(calls, 0);
        Step();  // finished
        EXPECT_EQ(calls, 1);
        Step(3);
        EXPECT_EQ(calls, 1);
    }
}

// Goes through the refusals in turn with one shared counter and one log capture, so the totals at
// the end cover all of them together.
TEST_F(UIAnimatorTest, PlaysThatCannotStartChangeNothingAndNeverCallBack) {
    controller.AddState({.name = "On", .clip = clips.Make("On", 0.5f)});
    controller.AddState({.name = "Off", .clip = clips.Make("Off", 0.5f)});
    UIAnimator* ui = Make({Named("On"), Named("Off")});
    // Played directly on the Animator, past the UIAnimator, which still reports "Off" after the
    // next step.
    ui->GetAnimator()->Play("Off", 0, 0.0f);
    Step();
    ASSERT_EQ(ui->GetCurrentAnim(), "Off");
    float offTime = ui->GetAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime;

    int calls = 0;
    auto count = [&] { ++calls; };
    LogCapture log;
    // Already showing "Off": checkIsPlayingFirst keeps it going where it is.
    EXPECT_FALSE(ui->PlayAnimation("Off", count, 0.0f, true));
    EXPECT_FLOAT_EQ(ui->GetAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime, offTime);
    // A name not in the list: one error line.
    EXPECT_FALSE(ui->PlayAnimation("Sideways", count));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Sideways"), 1);
    // A disabled animator, then an inactive object: quietly nothing.
    ui->GetAnimator()->setEnabled(false);
    EXPECT_FALSE(ui->PlayAnimation("On", count));
    // Switched back on so that the next refusal can come only from the inactive parent.
    ui->GetAnimator()->setEnabled(true);
    SceneObject* parent = SceneObject::Create("Parent");
    // Deactivating a parent leaves the object's own active flag alone, so this checks that
    // PlayAnimation looks at the state inherited through the hierarchy.
    ui->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(ui->PlayAnimation("On", count));
    parent->SetActive(true);

    // Ten frames are 1 s, twice the length of "Off". A callback wrongly kept by a refused play
    // would have run by now.
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ui->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Off"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(UIAnimatorTest, ANewPlayDropsThePendingCallback) {
    controller.AddState({.name = "A", .clip = clips.Make("A", 0.5f)});
    controller.AddState({.name = "B", .clip = clips.Make("B", 0.5f)});
    UIAnimator* ui = Make({Named("A"), Named("B")});
    std::vector<std::string> calls;
    ui->PlayAnimation("A", [&] { calls.push_back("A"); });
    // "A" is only 0.2 s into its 0.5 s here, so its callback is still waiting when "B" replaces
    // it.
    Step(2);
    ui->PlayAnimation("B", [&] { calls.push_back("B"); });
    Step(10);
    EXPECT_EQ(calls, std::vector<std::string>{"B"});
}

// The Animator starts in the first state added to the controller, and PlayAnimation is never
// called. After six frames (0.6 s) "Intro" has ended at 0.3 s and "Idle" is about 0.3 s into its 1
// s, hence not finished.
TEST_F(UIAnimatorTest, StatesTheAnimatorEntersByItselfAreTracked) {
    // An opening state that moves on to a resting state when it ends, as a pop-up's template does.
    controller.AddState({.name = "Intro", .clip = clips.Make("Intro", 0.3f), .next = "Idle"});
    controller.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
    UIAnimator* ui = Make({Named("Intro"), Named("Idle")});
    Step();
    EXPECT_EQ(ui->GetCurrentAnim(), "Intro");
    Step(5);
    EXPECT_EQ(ui->GetCurrentAnim(), "Idle");
    EXPECT_FALSE(ui->activeAnimHasFinished());
}

TEST_F(UIAnimatorTest, RelativeAndBlendedPositions) {
    // The clip animates the local position from (0, 0, 0) to (0, 5, 0) over 1 s.
    AnimationClip* rise = clips.Make("Rise", 1.0f);
    // The constant x and z curves make the clip drive all three axes. Without the x curve, the
    // plain panel would keep its 10 and look the same as the relative one.
    rise->SetCurve("", "Transform.localPosition.x", AnimationCurve::Constant(0, 1, 0));
    rise->SetCurve("", "Transform.localPosition.y", AnimationCurve::Linear(0, 0, 1, 5));
    rise->SetCurve("", "Transform.localPosition.z", AnimationCurve::Constant(0, 1, 0));
    controller.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
    controller.AddState({.name = "Rise", .clip = rise});
    controller.AddState({.name = "Blend", .clip = rise});

    // All three panels start at x = 10 and share one controller, so the differences between them
    // come from the flags on their UIAnimStates.
    UIAnimator* relative = Make({UIAnimState{.animationName = "Rise", .isPositionRelative = true}}, {10, 0, 0});
    UIAnimator* blended = Make({UIAnimState{.animationName = "Blend", .overrideFirstPosition = true}}, {10, 0, 0});
    UIAnimator* plain = Make({Named("Rise")}, {10, 0, 0});
    relative->PlayAnimation("Rise");
    blended->PlayAnimation("Blend");
    plain->PlayAnimation("Rise");

    Step(5);  // 0.5 s
    // The starting position is added to the animated one: (10, 0, 0) + (0, 2.5, 0).
    EXPECT_NEAR(relative->transform()->localPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(relative->transform()->localPosition().y, 2.5f, 1e-4f);
    // Halfway between where it stood (10, 0, 0) and the animated (0, 2.5, 0).
    EXPECT_NEAR(blended->transform()->localPosition().x, 5.0f, 1e-4f);
    // The weight of the animated pose follows the clip's progress: 0.5 x 0 + 0.5 x 2.5 = 1.25. At
    // the end the weight is 1 and nothing of the start position remains.
    EXPECT_NEAR(blended->transform()->localPosition().y, 1.25f, 1e-4f);
    EXPECT_NEAR(plain->transform()->localPosition().x, 0.0f, 1e-4f);

    Step(10);  // well past the end: no drift while the clip holds its last pose
    EXPECT_NEAR(relative->transform()->localPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(relative->transform()->localPosition().y, 5.0f, 1e-4f);
    EXPECT_NEAR(blended->transform()->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(blended->transform()->localPosition().y, 5.0f, 1e-4f);
    EXPECT_NEAR(plain->transform()->localPosition().y, 5.0f, 1e-4f);

    // A disabled animator stops posing; the relative offset is not added again.
    relative->StopAnimator();
    // An offset added in each of these three frames would carry x from 10 to 40.
    Step(3);
    EXPECT_NEAR(relative->transform()->localPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(relative->transform()->localPosition().y, 5.0f, 1e-4f);
}

TEST_F(UIAnimatorTest, DisableStopsTheAnimatorAndEnableResumesWhereItWas) {
    AnimationClip* slide = clips.Make("Slide", 1.0f);
    controller.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
    controller.AddState({.name = "Slide", .clip = slide});
    UIAnimator* ui = Make({Named("Slide")});
    ui->PlayAnimation("Slide");
    Step(4);
    float reached = ui->currentClipTime();
    // Four frames take the Animator to 0.4 s, but the UIAnimator's last reading is one frame
    // older.
    EXPECT_NEAR(reached, 0.3f, 1e-4f);

    ui->gameObject()->SetActive(false);
    EXPECT_FALSE(ui->GetAnimator()->enabled());
    // Without this move, the check after re-enabling would pass even if nothing were restored.
    ui->GetAnimator()->Play("Idle", 0, 0.0f);  // something else moved it meanwhile
    ui->gameObject()->SetActive(true);
    EXPECT_TRUE(ui->GetAnimator()->enabled());
    // Read without a step in between, so the state and time must be restored during
    // SetActive(true) itself. The time is the UIAnimator's last reading, 0.3.
    AnimatorStateInfo info = ui->GetAnimator()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Slide"));
    EXPECT_NEAR(info.normalizedTime, reached, 1e-4f);

    // Not continuing and not switching the animator on: it stays off and where it is.
    ui->setContinueAnimationOnEnable(false);
    ui->setTurnOnAnimatorOnEnable(false);
    ui->gameObject()->SetActive(false);
    ui->GetAnimator()->Play("Idle", 0, 0.0f);
    ui->gameObject()->SetActive(true);
    EXPECT_FALSE(ui->GetAnimator()->enabled());
    EXPECT_TRUE(ui->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(UIAnimatorTest, AnAnimationEventCanEndTheWaitAndTheCallbackRunsOnce) {
    AnimationClip* show = clips.Make("Show", 1.0f);
    // At 0.25 s the clip calls AnimationFinished on the UIAnimator component, well before the end
    // of the 1 s pass.
    show->AddEvent(AnimationEvent{0.25f, "UIAnimator", "AnimationFinished", {}});
    controller.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
    controller.AddState({.name = "Show", .clip = show});
    UIAnimator* ui = Make({Named("Show")});
    int calls = 0;
    ui->PlayAnimation("Show", [&] { ++calls; });
    Step(3);  // the event at 0.25 s has fired
    EXPECT_EQ(calls, 1);
    // Running the callback and finishing the pass are separate: the clip is only 0.3 s into its 1
    // s.
    EXPECT_FALSE(ui->activeAnimHasFinished());
    Step(10);  // the end of the pass finds no callback left
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ui->activeAnimHasFinished());
}

TEST_F(UIAnimatorTest, StateListEditsAndTheFirstFrameHack) {
    controller.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
    controller.AddState({.name = "Open", .clip = clips.Make("Open", 1.0f)});
    // "Shut" is in the list but not in the controller, and "Open" the other way round, until the
    // rename below brings the two together.
    UIAnimator* ui = Make({Named("Shut")});
    ui->AddState("Shut");  // already there
    EXPECT_EQ(ui->GetAnimationList().size(), 1u);
    {
        LogCapture log;
        EXPECT_FALSE(ui->PlayAnimation("Open"));
        ui->ChangeAnimaState(3, "Open");  // no such index: one error line, nothing renamed
        // One error comes from playing the unlisted "Open" and one from the bad index 3.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
    }
    ui->ChangeAnimaState(0, "Open");
    EXPECT_TRUE(ui->HasAnimationStateWithName("Open"));
    EXPECT_FALSE(ui->HasAnimationStateWithName("Shut"));
    EXPECT_TRUE(ui->PlayAnimation("Open"));  // the renamed state's hash is the new name's
    Step();
    EXPECT_EQ(ui->GetCurrentAnim(), "Open");

    // The first-frame hack advances the animator 0.02 s before its first frame.
    SceneObject* o = SceneObject::Create("Hack");
    o->AddComponent<Animator>()->setRuntimeAnimatorController(&controller);
    UIAnimator* hack = o->AddComponent<UIAnimator>();
    hack->setUseFirstFrameHack(true);
    // Slows the other object only. The hack object keeps its normal speed.
    ui->SetAnimatorSpeed(0.0f);
    Step();
    // 0.02 s from the hack plus one 0.1 s frame gives 0.12 of the 1 s "Idle" clip.
    EXPECT_NEAR(hack->GetAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.12f, 1e-4f);
    EXPECT_FLOAT_EQ(ui->GetAnimator()->speed(), 0.0f);
}

}  // namespace
