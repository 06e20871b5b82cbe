/*
 * Checks how an Animator plays the states of an AnimatorController: which state is current, how
 * its normalized time advances, what the curves write and which events fire. A test builds clips,
 * adds them as states, sets the controller on an animator and advances it by engine frames or a
 * direct Update, then reads the state info, the transform or g_calls. Events reach AnimEventProbe
 * on the animator's own object, which appends to that global list. The default state is current as
 * soon as the controller is set, so states are added before that, and one added later is reached
 * through Play. Objects that use a controller local to a loop are destroyed before it goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/animation/animation_bindings.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "support/animation_clips.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Calls received by the probes, in order, with any argument after a colon. It is global so that
// the record outlives a probe that destroys its own object.
std::vector<std::string> g_calls;

// Receives animation events on the animator's object.
class AnimEventProbe : public Behaviour {
public:
    void Ping() { g_calls.push_back("Ping"); }
    void Say(std::string text) { g_calls.push_back("Say:" + text); }
    void Count(int n) { g_calls.push_back("Count:" + std::to_string(n)); }
    // Destroy is deferred, so the object can still receive a second event due at the same time.
    void Vanish() {
        g_calls.push_back("Vanish");
        Destroy(gameObject());
    }
    // The call is recorded first because the object, and this component with it, is gone once
    // DestroyImmediate returns. Nothing after that line may touch a member.
    void VanishNow() {
        g_calls.push_back("VanishNow");
        DestroyImmediate(gameObject());
    }
    void SwitchOff() {
        g_calls.push_back("SwitchOff");
        gameObject()->SetActive(false);
    }
    // Changes the state from inside the delivery of an event of the state being left. The
    // controller must have a state named "Other".
    void Jump() {
        g_calls.push_back("Jump");
        GetComponent<Animator>()->Play("Other", 0, 0.0f);
    }
    // Events find their method by the names given here, so a new probe method must be added to
    // this chain before a clip can call it.
    static void Reflect(TypeBuilder<AnimEventProbe>& t) {
        t.Method("Ping", &AnimEventProbe::Ping)
            .Method("Say", &AnimEventProbe::Say)
            .Method("Count", &AnimEventProbe::Count)
            .Method("Vanish", &AnimEventProbe::Vanish)
            .Method("VanishNow", &AnimEventProbe::VanishNow)
            .Method("SwitchOff", &AnimEventProbe::SwitchOff)
            .Method("Jump", &AnimEventProbe::Jump);
    }
};
ENGINE_REGISTER_TYPE(AnimEventProbe, "AnimEventProbe");

// A component with an animatable float, bound the way UI components bind theirs.
class AnimGauge : public Component {
public:
    float level = 0.0f;
};
ENGINE_REGISTER_TYPE(AnimGauge, "AnimGauge");
// Registered while statics are initialised, so the property is known before a test calls SetCurve
// with "AnimGauge.level". The cast is unchecked and relies on the binding being used only for
// components of the type named here.
const bool s_gaugeBinding = AnimationBindings::RegisterFloat("AnimGauge", "level", [](Component* c, float v) { static_cast<AnimGauge*>(c)->level = v; });

// Builds an event for AddEvent. The argument must fit the parameter of the named method: an int
// for Count, a std::string for Say, and the default for methods without a parameter.
AnimationEvent Event(float time, std::string method, MethodArg arg = {}) { return AnimationEvent{time, "", std::move(method), std::move(arg)}; }

class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base class goes first, so the engine is up before a test body makes objects. The
        // list is cleared because a global keeps the calls of the previous test.
        EngineTest::SetUp();
        g_calls.clear();
    }

    // An object with an event probe and an animator on `controller`.
    Animator* MakeAnimator(const std::string& name = "Rig") {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<AnimEventProbe>();
        Animator* a = o->AddComponent<Animator>();
        // The animator refers to the fixture's controller by address, so animators made here share
        // one controller, and states added to it later are visible to them.
        a->setRuntimeAnimatorController(&controller);
        return a;
    }

    // Runs `frames` engine frames of `seconds` each, so the total time is the product: Step(0.25f,
    // 3) advances 0.75 s.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) eng().Step(seconds);
    }

    // Counts exact matches, so a call with an argument must be given in full, such as "Count:3".
    int Calls(const std::string& call) const { return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call)); }

    // Declared before the controller and so destroyed after it, because the controller's states
    // point to clips made here.
    testsupport::AnimationClips clips;
    AnimatorController controller;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaysByNameFromANormalizedTime) {
    AnimationClip* idle = clips.Make("Idle", 2.0f, true);
    AnimationClip* move = clips.Make("Move", 1.0f, false);
    move->SetCurve("", "Transform.localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
    controller.AddState({.name = "Idle", .clip = idle});
    controller.AddState({.name = "Move", .clip = move});
    Animator* a = MakeAnimator();

    // Read before the first frame: the first state added is the default and is already current.
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);

    a->Play("Move", 0, 0.5f);
    info = a->GetCurrentAnimatorStateInfo(0);  // at once
    EXPECT_TRUE(info.IsName("Move"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Move"));
    // The full path of a state is just its name, with no layer in front.
    EXPECT_EQ(info.fullPathHash, info.shortNameHash);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 0.0f);  // the pose waits for the next advance

    // 0.25 s of a 1 s clip moves the time from 0.5 to 0.75, and the curve from 0 to 10 gives 7.5
    // there.
    Step(0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 7.5f);

    a->Play(Animator::StringToHash("Move"));  // already playing, no time given: it goes on
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    a->Play("Move", 0, 0.0f);  // an explicit time restarts it
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Without a time, a state that is not the current one starts from 0.
    a->Play("Idle");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, NormalizedTimeAfterKnownSteps) {
    struct Case {
        const char* label;
        float clipLength;
        bool loop;
        float stateSpeed, animatorSpeed;
        int frames;  // of 0.25 s
        float normalizedTime, length, poseX;
    };
    // Normalized time is frames * 0.25 * both speeds / clip length. The reported length is the
    // clip length divided by the state speed only. For "both speeds", 2 * 0.25 * 0.5 * 4 = 1 s of
    // clip time, which is half of the 2 s clip, so the pose is 5, and the length reads 2 / 0.5 =
    // 4.
    const Case cases[] = {
        {"loop keeps counting passes", 1.0f, true, 1, 1, 6, 1.5f, 1.0f, 5.0f},
        {"once runs past the end and holds the end pose", 1.0f, false, 1, 1, 6, 1.5f, 1.0f, 10.0f},
        {"state speed 2 halves the length", 1.0f, false, 2, 1, 1, 0.5f, 0.5f, 5.0f},
        {"animator speed 0.5", 2.0f, true, 1, 0.5f, 4, 0.25f, 2.0f, 2.5f},
        {"both speeds", 2.0f, true, 0.5f, 4, 2, 0.5f, 4.0f, 5.0f},
    };
    for (const auto& c : cases) {
        AnimatorController local;
        AnimationClip* clip = clips.Make(c.label, c.clipLength, c.loop);
        clip->SetCurve("", "Transform.localPosition.x", AnimationCurve::Linear(0, 0, c.clipLength, 10));
        local.AddState({.name = "S", .clip = clip, .speed = c.stateSpeed});
        SceneObject* o = SceneObject::Create(c.label);
        Animator* a = o->AddComponent<Animator>();
        a->setRuntimeAnimatorController(&local);
        a->setSpeed(c.animatorSpeed);
        Step(0.25f, c.frames);
        AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime) << c.label;
        EXPECT_FLOAT_EQ(info.length, c.length) << c.label;
        EXPECT_NEAR(o->transform()->localPosition().x, c.poseX, 1e-4f) << c.label;
        // The animator still points to `local`, which ends with this iteration, so the object has
        // to go first.
        DestroyImmediate(o);
    }
}

// A looping clip is sampled at the state's time modulo its length, however many passes it made:
// a seeded sweep of times (within the first pass, a few passes, thousands, more than 2^28,
// backwards, a hair from a whole pass) reached by Play's normalized time and one manual advance,
// against the curve at std::fmod of that time.
TEST_F(AnimatorTest, LoopingClipSamplesTheRemainderOfItsPasses) {
    // The fixed seed makes a failing time come up again on the next run.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    for (float length : {1.0f, 0.3f, 1.0f / 3.0f, 2.5f, 0.0625f, 7.77f}) {
        AnimatorController local;
        AnimationClip* clip = clips.Make("Loop", length, true);
        // The curve bends and has different values at its ends, 0 and 5, so a slightly wrong time,
        // or the end of a pass taken for its start, changes the result.
        AnimationCurve curve({Keyframe{0, 0, 0, 3}, Keyframe{length * 0.4f, 1, -1, 2}, Keyframe{length, 5, 4, 0}});
        clip->SetCurve("", "Transform.localPosition.x", curve);
        local.AddState({.name = "S", .clip = clip});
        SceneObject* o = SceneObject::Create("Loop");
        Animator* a = o->AddComponent<Animator>();
        a->setRuntimeAnimatorController(&local);
        // Also advances a float's rounding away from whole passes, which land the time on the pass.
        for (float advance : {0.0f, 0.7f, 3.0f, 1e4f, 3e8f, 1e12f, -0.25f, -1e4f, length * 7.0f, length * 123.0f, length * -5.0f})
            for (int i = 0; i < 30; ++i) {
                // The first of the 30 tries starts exactly on a pass, the others anywhere in the
                // first four passes.
                float start = i == 0 ? 0.0f : fraction(rng) * 4.0f;
                a->Play("S", 0, start);
                a->Update(advance);
                // The time the state is at: where Play put it plus the advance, set on a whole pass when within 1e-6 of it.
                const double len = length;
                // Worked out in double because float values near 3e8 lie 32 s apart, which would
                // swallow the start time.
                double t = static_cast<double>(start) * len + static_cast<double>(advance);
                // Without this step, a sum a hair under a whole pass would give a remainder near
                // the full length, and so the end value 5 where the start value 0 is expected.
                if (double k = std::round(t / len); std::abs(t - k * len) < 1e-6) t = k * len;
                double r = std::fmod(t, len);
                // fmod keeps the sign of the time, so a backward one needs a length added: -0.25
                // in a 1 s clip becomes 0.75.
                if (r < 0.0) r += len;
                // An exact comparison, so the animator must arrive at the same float time as the
                // double calculation here.
                EXPECT_EQ(o->transform()->localPosition().x, curve.Evaluate(static_cast<float>(r)))
                    << "length " << length << ", from " << start << " passes on by " << advance << " s";
            }
        DestroyImmediate(o);
    }
}

// Angles turned into a rotation axis by axis (an axis turned again only when its angle changed),
// curve values and rotations shared by animators in step: every animator writes the rotation
// Transform::EulerToQuat gives for its own clip's angles at its own time. Three clips, animators
// in step, half a pass apart and alone, a clip edited halfway (on a frame that does not move); 300 frames.
TEST_F(AnimatorTest, EulerCurvesWriteTheRotationOfTheirAngles) {
    struct Spin {
        const char* label;
        AnimationCurve x, y, z;
    };
    // A single key holds 90 over the whole clip, so this axis never changes its angle.
    const AnimationCurve held({Keyframe{0, 90, 0, 0}});
    // The infinite tangents make the value jump at its keys: -0 up to 0.5, then 0, then 45 from
    // 0.7 on. The first jump is between values that are equal under == but differ in their sign
    // bit, which the byte comparison below can tell apart.
    const AnimationCurve stepped({Keyframe{0, -0.0f, 0, 0}, Keyframe{0.5f, 0, INFINITY, INFINITY}, Keyframe{0.7f, 45, INFINITY, INFINITY}});
    const Spin spins[] = {
        {"x spins, y and z held", AnimationCurve::Linear(0, 0, 1, 360), AnimationCurve({Keyframe{0, 0, 0, 0}}), held},
        {"all three move", AnimationCurve::Linear(0, -30, 1, 30), AnimationCurve::EaseInOut(0, 0, 1, 720), AnimationCurve::Linear(0, 400, 1, -400)},
        {"z spins, x and y step", stepped, stepped, AnimationCurve::Linear(0, 0, 1, -360)},
    };
    std::vector<AnimationClip*> clipOf;
    // Held by pointer so that a controller's address does not change when the vector grows, since
    // the animators keep that address.
    std::vector<std::unique_ptr<AnimatorController>> controllers;
    for (const Spin& spin : spins) {
        AnimationClip* clip = clips.Make(spin.label, 1.0f, true);
        // The x, y, z order matters: the expected angles are read from curves()[0], [1] and [2].
        clip->SetCurve("", "Transform.localEulerAngles.x", spin.x);
        clip->SetCurve("", "Transform.localEulerAngles.y", spin.y);
        clip->SetCurve("", "Transform.localEulerAngles.z", spin.z);
        controllers.push_back(std::make_unique<AnimatorController>());
        controllers.back()->AddState({.name = "S", .clip = clip});
        clipOf.push_back(clip);
    }
    struct Rig {
        int spin;
        float start;  // normalized time it starts from
        Animator* animator = nullptr;
    };
    // The clips are interleaved on purpose. Rigs 0, 2 and 7 run the first clip in step and rig 4
    // runs it half a pass ahead, rigs 1 and 5 share the second, and rigs 3 and 6 run the third a
    // quarter of a pass apart.
    std::vector<Rig> rigs = {{0, 0.0f}, {1, 0.0f}, {0, 0.0f}, {2, 0.0f}, {0, 0.5f}, {1, 0.0f}, {2, 0.25f}, {0, 0.0f}};
    for (Rig& rig : rigs) {
        rig.animator = SceneObject::Create(spins[rig.spin].label)->AddComponent<Animator>();
        rig.animator->setRuntimeAnimatorController(controllers[rig.spin].get());
        rig.animator->Play("S", 0, rig.start);
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    double clock = 0.0;  // steps of 1/64 s: the clip times are exact
    for (int frame = 0; frame < 300; ++frame) {
        // 149 % 5 is 4, so this frame has a step of 0. A value remembered for the same clip and
        // time would be out of date here, and the edit must still show. SetCurve replaces the
        // curve in its place, so index 1 stays y.
        if (frame == 149) clipOf[0]->SetCurve("", "Transform.localEulerAngles.y", AnimationCurve::Linear(0, 10, 1, 100));
        // Steps go up to about 1.5 s, so one step can cross the end of a pass.
        double step = frame % 5 == 4 ? 0.0 : std::floor(fraction(rng) * 96.0) / 64.0;  // some frames at the same time again
        clock += step;
        for (const Rig& rig : rigs) {
            Transform* t = rig.animator->transform();
            // Clears what the last frame wrote, so the check sees only what this Update writes,
            // even when the time did not move.
            t->setLocalRotation(glm::quat(1, 0, 0, 0));
            rig.animator->Update(static_cast<float>(step));
            // The clips last 1 s, so a normalized start can be added to seconds: a start of 0.5
            // and a clock of 0.75 give 0.25.
            float time = static_cast<float>(std::fmod(rig.start + clock, 1.0));
            const auto& curves = clipOf[rig.spin]->curves();
            glm::vec3 angles(curves[0].curve.Evaluate(time), curves[1].curve.Evaluate(time), curves[2].curve.Evaluate(time));
            glm::quat turned = Transform::EulerToQuat(angles);
            const glm::quat identity(1, 0, 0, 0);
            // A rotation equal to the identity set above is not written again, so its bits stay
            // those of the identity even if the computed one holds a negative zero. Any other is
            // expected in normalized form.
            glm::quat want = turned == identity ? identity : glm::normalize(turned);  // equal: left as it was
            glm::quat got = t->localRotation();
            // Compares bytes, because == would accept a zero of the other sign.
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << spins[rig.spin].label << " from " << rig.start << ", frame " << frame;
        }
    }
}

TEST_F(AnimatorTest, NonLoopingClipGoesOnToItsNextStateWithTheTimeLeft) {
    AnimationClip* intro = clips.Make("Intro", 1.0f, false);
    intro->AddEvent(Event(1.0f, "Say", std::string("intro end")));
    AnimationClip* idle = clips.Make("IdleLoop", 2.0f, true);
    idle->AddEvent(Event(0.0f, "Say", std::string("idle start")));
    controller.AddState({.name = "Intro", .clip = intro, .next = "Idle"});
    controller.AddState({.name = "Idle", .clip = idle});
    Animator* a = MakeAnimator();

    Step(0.25f, 3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Intro"));
    // The 0.25 s left over is spent in the next state: 0.25 / 2 = 0.125.
    Step(0.25f, 2);  // 1.25 s: the intro ended 0.25 s ago
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.125f);
    // The end event of the state being left comes before the start event of the one entered,
    // though both fall in the same frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Say:intro end", "Say:idle start"}));

    // A zero-length state with a next state passes straight through it on the first advance.
    AnimationClip* flash = clips.Make("Flash", 0.0f, false);
    flash->AddEvent(Event(0.0f, "Ping"));
    // Added while the animator is already using the controller; Play finds it all the same.
    controller.AddState({.name = "Flash", .clip = flash, .next = "Idle"});
    a->Play("Flash");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.0f);
    // Flash uses up none of the frame, so Idle gets the whole 0.25 s and again stands at 0.125,
    // and the event at time 0 of Flash still fires once.
    Step(0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    EXPECT_EQ(Calls("Ping"), 1);
}

TEST_F(AnimatorTest, ZeroLengthClipWithoutNextStateReadsAsFinishedAfterOneFrame) {
    controller.AddState({.name = "Off", .clip = clips.Make("Off", 0.0f, false)});
    controller.AddState({.name = "Empty"});  // no clip at all
    Animator* a = MakeAnimator();
    // Time divided by length has no meaning for a length of 0, so the state reads 0 until its
    // first advance and 1 after it. Code that waits for a normalized time of 1 can therefore
    // finish.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.0f);
    // A state without a clip behaves like one with a clip of zero length.
    a->Play("Empty");
    Step(0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Empty"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, EventsFireWhenTheTimePassesThem) {
    AnimationClip* clip = clips.Make("Once", 1.0f, false);
    clip->AddEvent(Event(0.5f, "Count", 3));
    // Added after the later event on purpose: events fire by time, not in the order they were
    // added.
    clip->AddEvent(Event(0.0f, "Say", std::string("start")));
    controller.AddState({.name = "Once", .clip = clip});
    Animator* a = MakeAnimator();

    Step(0.25f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Say:start"}));  // the state started from 0
    Step(0.2f);
    EXPECT_EQ(g_calls.size(), 1u);  // 0.45 s
    // The time goes from 0.45 to 0.55 s and so passes the event at 0.5.
    Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Say:start", "Count:3"}));
    Step(0.25f, 8);
    EXPECT_EQ(g_calls.size(), 2u);  // a clip that does not loop passes its events once

    // Count fires a second time, but the start event at 0 lies before the starting point and does
    // not.
    a->Play("Once", 0, 0.5f);  // an event exactly where playing starts counts
    Step(0.25f);
    EXPECT_EQ(Calls("Count:3"), 2);
    EXPECT_EQ(Calls("Say:start"), 1);
}

TEST_F(AnimatorTest, LoopFiresStartAndEndEventsOncePerPass) {
    struct Case {
        const char* label;
        float frame;
        int frames;  // 3 s in all
    };
    // 0.04 s in float sums to a hair under each whole second: a pass must still end on time.
    const Case cases[] = {{"quarter frames", 0.25f, 12}, {"60 Hz frames", 1.0f / 60, 180}, {"25 Hz frames", 0.04f, 75}, {"long frames", 0.3f, 10}};
    // Frame length times count gives 3 s in each case. With 0.3 s frames, the step from 0.9 to 1.2
    // passes both the end of one pass and the start of the next.
    for (const auto& c : cases) {
        AnimatorController local;
        AnimationClip* clip = clips.Make("Spin", 1.0f, true);
        clip->AddEvent(Event(1.0f, "Say", std::string("end")));
        clip->AddEvent(Event(0.0f, "Say", std::string("start")));
        local.AddState({.name = "Spin", .clip = clip});
        SceneObject* o = SceneObject::Create(c.label);
        o->AddComponent<AnimEventProbe>();
        o->AddComponent<Animator>()->setRuntimeAnimatorController(&local);
        // The cases share the global list, so the calls of the previous one must go before
        // counting.
        g_calls.clear();
        Step(c.frame, c.frames);
        EXPECT_EQ(Calls("Say:end"), 3) << c.label;
        // The third pass ends exactly at 3 s, and that moment is also the start of the fourth,
        // hence one start more than ends.
        EXPECT_EQ(Calls("Say:start"), 4) << c.label;  // at 0, 1, 2 and 3 s
        EXPECT_EQ(g_calls.front(), "Say:start") << c.label;
        EXPECT_EQ(g_calls[1], "Say:end") << c.label;  // the end of a pass comes before the next start
        EXPECT_FLOAT_EQ(o->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f) << c.label;
        DestroyImmediate(o);
    }
}

TEST_F(AnimatorTest, SpeedZeroAndDisabledAnimatorsStayWhereTheyAre) {
    AnimationClip* clip = clips.Make("Slide", 1.0f, true);
    clip->SetCurve("", "Transform.localPosition.y", AnimationCurve::Linear(0, 0, 1, 4));
    clip->AddEvent(Event(0.5f, "Ping"));
    controller.AddState({.name = "Slide", .clip = clip});
    Animator* a = MakeAnimator();
    Step(0.25f);
    ASSERT_FLOAT_EQ(a->transform()->localPosition().y, 1.0f);

    a->setSpeed(0.0f);
    // The stamp tells whether the transform was changed, which comparing positions alone would not
    // show.
    const uint64_t stamp = a->transform()->changeStamp();
    Step(0.25f, 4);
    EXPECT_EQ(a->transform()->changeStamp(), stamp);  // the pose is written again, but it did not move
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 1.0f);
    EXPECT_EQ(Calls("Ping"), 0);

    a->setSpeed(1.0f);
    a->setEnabled(false);
    // A value the curve, which runs from 0 to 4, cannot give, so a write by the disabled animator
    // would show.
    a->transform()->setLocalPosition({0, 9, 0});
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 9.0f);  // not written while disabled
    EXPECT_EQ(Calls("Ping"), 0);

    // Goes from 0.25 to 0.5 and fires the event that stands exactly at the new time.
    a->Update(0.25f);  // manual advance works while disabled
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(Calls("Ping"), 1);

    a->setEnabled(true);  // goes on from where it stood
    Step(0.25f);
    // The time spent disabled is not made up: 0.5 + 0.25 = 0.75, where the curve gives 3.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 3.0f);
}

TEST_F(AnimatorTest, UpdateModesPickTheClockThatAdvancesThem) {
    controller.AddState({.name = "Pulse", .clip = clips.Make("Pulse", 1.0f, true)});
    Animator* scaled = MakeAnimator("Scaled");
    Animator* unscaled = MakeAnimator("Unscaled");
    unscaled->setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Animator* physics = MakeAnimator("Physics");
    physics->setUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    Time::setTimeScale(0.5f);
    // Six fixed steps make 0.12 s, and the 0.005 s left is too short for a seventh, so the physics
    // animator lags behind the scaled one at 0.125.
    Step(0.25f);  // 0.125 s of game time: six fixed steps of 0.02 s
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_NEAR(physics->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.12f, 1e-6f);
    scaled->Play("Pulse", 0, 0.0f);
    unscaled->Play("Pulse", 0, 0.0f);
    Time::setTimeScale(0.0f);
    // With the scale at 0, only the animator on unscaled time moves from the 0 both were just set
    // to.
    Step(0.25f);
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // The scale is global, not part of this test's objects, so it is set back to 1.
    Time::setTimeScale(1.0f);
}

TEST_F(AnimatorTest, CurvesDriveChildrenByPathActiveFlagsAndBoundComponents) {
    AnimationClip* clip = clips.Make("Open", 1.0f, false);
    clip->SetCurve("Arm/Hand", "Transform.localPosition.z", AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("Arm", "Transform.localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetCurve("Arm", "Transform.localScale.x", AnimationCurve::Linear(0, 1, 1, 3));
    // The flag is driven by a number: 1 up to 0.5 s and 0 from 0.51 s. The checks at 0.25 and 0.75
    // s stay clear of the short slope between them.
    clip->SetCurve("Lamp", "GameObject.active", AnimationCurve({Keyframe{0, 1, 0, 0}, Keyframe{0.5f, 1, 0, 0}, Keyframe{0.51f, 0, 0, 0}}));
    clip->SetCurve("", "AnimGauge.level", AnimationCurve::Linear(0, 0, 1, 1));
    controller.AddState({.name = "Open", .clip = clip});
    Animator* a = MakeAnimator();
    SceneObject* root = a->gameObject();
    AnimGauge* gauge = root->AddComponent<AnimGauge>();
    // The children and the gauge are made after the controller is set, so their paths must be
    // looked up later than that.
    SceneObject* arm = SceneObject::Create("Arm", root->transform());
    SceneObject* hand = SceneObject::Create("Hand", arm->transform());
    hand->transform()->setLocalPosition({5, 6, 0});
    SceneObject* lamp = SceneObject::Create("Lamp", root->transform());
    SceneObject* other = SceneObject::Create("Hand");  // same name elsewhere: untouched

    // At a quarter of the clip: z is 2 * 0.25 = 0.5, the angle 90 * 0.25 = 22.5, and the scale 1 +
    // 2 * 0.25 = 1.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(hand->transform()->localPosition().x, 5.0f);  // unanimated axes kept
    EXPECT_FLOAT_EQ(hand->transform()->localPosition().y, 6.0f);
    EXPECT_NEAR(hand->transform()->localPosition().z, 0.5f, 1e-5f);
    EXPECT_NEAR(arm->transform()->localEulerAngles().y, 22.5f, 1e-3f);
    EXPECT_NEAR(arm->transform()->localScale().x, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(arm->transform()->localScale().y, 1.0f);
    EXPECT_NEAR(gauge->level, 0.25f, 1e-5f);
    EXPECT_TRUE(lamp->activeSelf());
    Step(0.25f, 2);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_NEAR(hand->transform()->localPosition().z, 1.5f, 1e-5f);
    EXPECT_EQ(other->transform()->localPosition(), glm::vec3(0));
}

TEST_F(AnimatorTest, MissingTargetsWarnOncePerAnimatorAndTheRestStillPlays) {
    AnimationClip* clip = clips.Make("Reach", 1.0f, true);
    clip->SetCurve("Nowhere", "Transform.localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    // SetCurve accepts this because the property is registered; that the component is absent only
    // shows when an animator plays the clip.
    clip->SetCurve("", "AnimGauge.level", AnimationCurve::Linear(0, 0, 1, 1));  // no gauge on the object
    clip->SetCurve("", "Transform.localPosition.y", AnimationCurve::Linear(0, 0, 1, 1));
    controller.AddState({.name = "Reach", .clip = clip});
    LogCapture log;
    Animator* first = MakeAnimator("First");
    Animator* second = MakeAnimator("Second");
    Step(0.25f, 8);
    // Each animator lacks two targets and plays eight frames, yet warns once in all, so two
    // animators give 2.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"First\""), 1);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 0.0f);  // a pass boundary: the loop is back at 0
    Step(0.25f);
    EXPECT_NEAR(second->transform()->localPosition().y, 0.25f, 1e-5f);

    // An unregistered property is refused when the clip is built, with a false return and an error
    // instead of a warning.
    EXPECT_FALSE(clip->SetCurve("", "Light.intensity", AnimationCurve::Linear(0, 0, 1, 1)));  // not a known property
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Light.intensity"), 1);
}

TEST_F(AnimatorTest, ControllerListsItsClipsWithTheirLengths) {
    AnimationClip* idle = clips.Make("CameraIdle", 2.0f, true);
    // A negative length asks for the time of the last key, which the curve below puts at 1.5 s.
    AnimationClip* win = clips.Make("CameraWin", -1.0f, false);  // length from its last key
    win->SetCurve("", "Transform.localPosition.y", AnimationCurve::Linear(0, 0, 1.5f, 3));
    controller.AddState({.name = "CameraIdle", .clip = idle});
    controller.AddState({.name = "Win", .clip = win});
    // A second state on the same clip: the list below holds two clips for three states.
    controller.AddState({.name = "WinAgain", .clip = win});
    // Overrides the rule that the first state added is the default.
    controller.setDefaultState("Win");
    Animator* a = MakeAnimator();

    // This local hides the fixture's `clips`, so no clip can be made through that name below here.
    std::vector<AnimationClip*> clips = a->runtimeAnimatorController()->animationClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "CameraIdle");
    EXPECT_FLOAT_EQ(clips[0]->length(), 2.0f);
    EXPECT_EQ(clips[1]->name(), "CameraWin");
    EXPECT_FLOAT_EQ(clips[1]->length(), 1.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Win"));
    EXPECT_TRUE(a->HasState(Animator::StringToHash("CameraIdle")));
    EXPECT_FALSE(a->HasState(Animator::StringToHash("Nope")));
}

TEST_F(AnimatorTest, StringToHashIsThirtyTwoBitFnv1a) {
    // The casts are needed because the expected hashes have their top bit set and would read as
    // negative in a signed int.
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("")), 0x811c9dc5u);
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("foobar")), 0xbf9cf968u);
    // State names are case sensitive, since a change of case changes the hash.
    EXPECT_NE(Animator::StringToHash("StarEarned"), Animator::StringToHash("starEarned"));
}

TEST_F(AnimatorTest, BadPlayCallsGiveOneErrorAndChangeNothing) {
    controller.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
    Animator* a = MakeAnimator();
    Step(0.25f);
    SceneObject* bare = SceneObject::Create("Bare");
    Animator* none = bare->AddComponent<Animator>();
    // Starts after the setup, so only the four bad calls are counted: an unknown name, an unknown
    // hash, a layer that does not exist and an animator without a controller.
    LogCapture log;
    a->Play("Missing");
    a->Play(12345);
    a->Play("Idle", 3);
    none->Play("Idle");
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Without a controller there is no state to describe; callers can tell by `valid` before they
    // read the other fields.
    EXPECT_FALSE(none->GetCurrentAnimatorStateInfo(0).valid);
    Step(0.25f);  // an animator without a controller just idles
}

TEST_F(AnimatorTest, EventsMayDestroySwitchOffOrReplayWithoutHarm) {
    struct Case {
        const char* method;
        std::vector<std::string> calls;  // a second event at the same time comes after it
        bool objectLeft;
    };
    // Both events stand at 0.5 s, so the expected list shows whether delivery goes on after the
    // first one has acted. It stops when the object is destroyed at once, switched off or moved to
    // another state.
    const Case cases[] = {
        {"Vanish", {"Vanish", "Ping"}, false},  // deferred: the object runs to the end of the frame
        {"VanishNow", {"VanishNow"}, false},
        {"SwitchOff", {"SwitchOff"}, true},
        {"Jump", {"Jump"}, true},  // the events of the state it left are dropped
    };
    for (const auto& c : cases) {
        AnimatorController local;
        AnimationClip* clip = clips.Make("Boom", 1.0f, false);
        clip->AddEvent(Event(0.5f, c.method));
        // Events at the same time fire in the order they were added, so Ping comes second.
        clip->AddEvent(Event(0.5f, "Ping"));
        local.AddState({.name = "Boom", .clip = clip});
        local.AddState({.name = "Other", .clip = clips.Make("Other", 1.0f, true)});
        Animator* a = MakeAnimator(c.method);
        // Replaces the fixture's controller, which has no states in this test, with the one for
        // this case.
        a->setRuntimeAnimatorController(&local);
        // Turns false once the object is destroyed, which a raw pointer could not show.
        Ref<SceneObject> object(a->gameObject());
        g_calls.clear();
        Step(0.25f, 3);
        EXPECT_EQ(g_calls, c.calls) << c.method;
        EXPECT_EQ(static_cast<bool>(object), c.objectLeft) << c.method;
        // Further frames after the event show that the system no longer trips over an animator
        // that was removed or switched off during its own advance.
        Step(0.25f, 2);
        if (object) DestroyImmediate(object.get());
    }
    // No animator may stay on the live list after its object is gone, whichever way it went.
    EXPECT_EQ(AnimationSystem::Get()->animatorCount(), 0);
}

TEST_F(AnimatorTest, LiveListFollowsEnableDisableAndDestroy) {
    controller.AddState({.name = "Idle", .clip = clips.Make("Idle", 1.0f, true)});
    AnimationSystem* system = AnimationSystem::Get();
    ASSERT_NE(system, nullptr);
    Animator* a = MakeAnimator("A");
    Animator* b = MakeAnimator("B");
    EXPECT_EQ(system->animatorCount(), 2);
    // Disabling the component and deactivating its object both take an animator off the list, and
    // undoing either puts it back.
    a->setEnabled(false);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(system->animatorCount(), 0);
    a->setEnabled(true);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(system->animatorCount(), 2);

    SceneObject* copy = Instantiate(a->gameObject());  // the copy starts its own default state
    Step(0.25f);
    EXPECT_EQ(system->animatorCount(), 3);
    // The copy shares the controller by address; only its playing state is its own.
    EXPECT_EQ(copy->GetComponent<Animator>()->runtimeAnimatorController(), &controller);
    EXPECT_FLOAT_EQ(copy->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Destroy takes effect with the frame stepped below and DestroyImmediate at once, so after
    // that frame only B is left of the three.
    Destroy(copy);
    DestroyImmediate(a->gameObject());
    Step(0.25f);
    EXPECT_EQ(system->animatorCount(), 1);
}

}  // namespace
