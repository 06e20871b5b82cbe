/*
 * Loads animation controllers and clips from the fixture folder and checks both the parsed data
 * and what playing them does to scene objects. Each test starts the engine on that folder, then
 * advances it by hand in quarter-second steps, so that a clip position is simply a count of steps.
 * A clip acts in two ways: its curves move transforms and switch objects, and its events call
 * methods of a probe component, which keeps them in order. The last test feeds in faulty content
 * and checks both the messages and what remains usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Receives the fixture clips' events.
class AnimContentProbe : public Behaviour {
public:
    // One entry per event received, in firing order. It is not cleared between steps, so later
    // checks list the earlier notes again.
    std::vector<std::string> notes;
    void Note(std::string text) { notes.push_back(text); }
    void Count(int n) { notes.push_back("count " + std::to_string(n)); }
    // Clip events carry a type name and a method name as text, so the probe's methods have to be
    // registered under the names the fixture clips use. One takes a string and the other an
    // integer, which covers both kinds of argument.
    static void Reflect(TypeBuilder<AnimContentProbe>& t) { t.Method("Note", &AnimContentProbe::Note).Method("Count", &AnimContentProbe::Count); }
};
ENGINE_REGISTER_TYPE(AnimContentProbe, "AnimContentProbe");

// Length of the controller's clip with that name (the last one when several share it), 0 when none.
float ClipLength(const Animator* a, const std::string& name) {
    // Zero stands for a name that was not found. The loop does not stop at a match, which is why
    // the last of several equal names wins.
    float length = 0.0f;
    for (const AnimationClip* c : a->runtimeAnimatorController()->animationClips())
        if (c->name() == name) length = c->length();
    return length;
}

class AnimationContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override { StartEngine(testsupport::FixturePath("animation")); }
    // Each step is 0.25 s, so 2 steps are half a second and 6 steps cover a clip of 1.5 s. A
    // quarter is exact in binary, so the sums pick up no rounding.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) eng().Step(0.25f);
    }
};

TEST_F(AnimationContentTest, LoadsAControllerAndItsClips) {
    LogCapture log;
    auto* controller = Resources::LoadAsset<AnimatorController>("anim/Camera");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->states().size(), 3u);
    EXPECT_EQ(controller->state(controller->defaultStateIndex())->name, "CameraIdle");
    const AnimatorState* complete = controller->state(0);
    EXPECT_EQ(complete->next, "CameraIdle");
    // The name of the following state is also resolved to an index during loading; CameraIdle is
    // state 1.
    EXPECT_EQ(complete->nextIndex, 1);
    EXPECT_FALSE(complete->loops());
    EXPECT_TRUE(controller->state(1)->loops());
    EXPECT_FALSE(controller->state(2)->loops());  // "loop": false overrides the clip's own flag
    EXPECT_FLOAT_EQ(controller->state(2)->speed, 2.0f);

    std::vector<AnimationClip*> clips = controller->animationClips();
    // Three states give only two clips: a clip shared by states is listed once.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "LevelComplete");  // the clip's "name", not its file name
    EXPECT_FLOAT_EQ(clips[0]->length(), 1.5f);
    EXPECT_EQ(clips[0]->curves().size(), 3u);
    ASSERT_EQ(clips[0]->events().size(), 2u);
    EXPECT_EQ(clips[0]->events()[0].typeName, "AnimContentProbe");
    EXPECT_EQ(std::get<std::string>(clips[0]->events()[1].arg), "done");
    EXPECT_EQ(clips[1]->name(), "CameraIdle");
    EXPECT_FLOAT_EQ(clips[1]->length(), 2.0f);
    EXPECT_EQ(Resources::LoadAsset<AnimationClip>("anim/CameraIdle"), clips[1]);  // one shared instance
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnimationContentTest, SceneAnimatorPlaysTheLevelCompleteStateThroughToIdle) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Stage"));
    SceneObject* camera = SceneObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    auto* animator = camera->GetComponent<Animator>();
    auto* probe = camera->GetComponent<AnimContentProbe>();
    Transform* lens = camera->transform()->Find("Rig/Lens");
    SceneObject* flash = camera->transform()->Find("Flash")->gameObject();
    // The pointers are used without further checks below, so a missing component or child has to
    // end the test here.
    ASSERT_TRUE(animator && probe && lens);
    EXPECT_EQ(animator->updateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("CameraIdle"));
    Step(2);
    EXPECT_NEAR(camera->transform()->localEulerAngles().y, 5.0f, 1e-3f);  // ease between 0 and 10 at the middle

    animator->Play("LevelComplete");
    EXPECT_FLOAT_EQ(ClipLength(animator, "LevelComplete"), 1.5f);
    Time::setTimeScale(0.0f);  // unscaled: runs on while the game is stopped
    // Three steps are 0.75 s, half of the 1.5 s clip. The event at the middle has fired and the
    // one at the end has not.
    Step(3);
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"halfway"}));
    EXPECT_NEAR(lens->localPosition().y, 1.5f, 1e-5f);
    EXPECT_NEAR(lens->localScale().z, 1.5f, 1e-5f);
    // The x position keeps its own value while y is moving, so a curve on one component of a
    // vector leaves the others alone.
    EXPECT_FLOAT_EQ(lens->localPosition().x, 4.0f);
    EXPECT_TRUE(flash->activeSelf());
    // This brings the state to exactly 1.5 s. The last event must still fire and the last key
    // values must be applied before the animator goes on to CameraIdle, all within this step.
    Step(3);
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"halfway", "done"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("CameraIdle"));
    // The lens keeps the end value of the finished clip after the change of state.
    EXPECT_FLOAT_EQ(lens->localPosition().y, 3.0f);
    EXPECT_FALSE(flash->activeSelf());

    SceneObject* cog = SceneObject::Find("Cog");
    auto* cogAnimator = cog->GetComponent<Animator>();
    EXPECT_FALSE(cogAnimator->enabled());
    EXPECT_FLOAT_EQ(cogAnimator->speed(), 2.0f);
    // Time runs again before the disabled animator is checked, so its lack of progress comes from
    // being disabled and not from the stopped clock.
    Time::setTimeScale(1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(cogAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    cogAnimator->setEnabled(true);
    // Half a second at animator speed 2 counts as a full second of playback. The time spent
    // disabled is not caught up, or the result would be higher.
    Step(2);
    EXPECT_FLOAT_EQ(cogAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimationContentTest, TemplateCopiesStartInTheirDefaultState) {
    SceneObject* popupTemplate = Resources::Load("Prefabs/Popup");
    ASSERT_NE(popupTemplate, nullptr);
    SceneObject* popup = Instantiate(popupTemplate);
    // The copy is animated in the first step after it is made: a quarter second takes its scale
    // from 0 to 0.5.
    Step(1);
    auto* animator = popup->GetComponent<Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Intro"));
    EXPECT_NEAR(popup->transform()->localScale().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(popupTemplate->transform()->localScale().x, 0.0f);  // the template never runs
    Step(1);
    EXPECT_EQ(popup->GetComponent<AnimContentProbe>()->notes, (std::vector<std::string>{"count 7"}));

    // The third argument is the normalized start time. A state that runs backwards has to start at
    // 1, its end; one step of 0.25 s then takes it down to 0.5.
    animator->Play("Outro", 0, 1.0f);  // the same clip backwards
    Step(1);
    EXPECT_NEAR(popup->transform()->localScale().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimationContentTest, BadClipAndControllerContentIsReportedLineByLine) {
    // The capture has to exist before the load, because the errors are logged while the asset is
    // read.
    LogCapture log;
    auto* clip = Resources::LoadAsset<AnimationClip>("anim/Broken");
    ASSERT_NE(clip, nullptr);  // what is usable still loads
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "unknown animated property \"Transform.position.q\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "unknown animated property \"Nope.alpha\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "unknown curve preset"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "lies outside the clip"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "needs a \"method\""), 1);
    // The total is checked as well as the single messages, so an extra or repeated error would
    // fail the test.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    // Each faulty entry is dropped by itself; one good curve and one good event remain.
    ASSERT_EQ(clip->curves().size(), 1u);
    EXPECT_EQ(clip->curves()[0].property, "Transform.localPosition.x");
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_FLOAT_EQ(clip->events()[0].time, 1.0f);

    // Clearing keeps the clip's five errors out of the counts for the controller.
    log.Clear();
    auto* controller = Resources::LoadAsset<AnimatorController>("anim/BrokenController");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "default state \"Missing\" is not a state"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "two states are named \"A\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "goes on to \"Nowhere\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "anim/NoSuchClip"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "expected true or false"), 1);
    EXPECT_EQ(controller->defaultStateIndex(), 0);  // falls back to the first state

    SceneObject* o = SceneObject::Create("Broken");
    auto* a = o->AddComponent<Animator>();
    a->setRuntimeAnimatorController(controller);
    a->Play("B");
    Step(2);  // a state whose clip is missing plays as an empty one
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    // An empty state counts as finished at once and reports 1. The animator stays in B all the
    // same.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

}  // namespace
