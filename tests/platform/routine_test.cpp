/*
 * Checks in which frame a coroutine goes on after each kind of wait, and what ends it early.
 * Script's routines write entries to a log, many with the current frame number; a test starts one
 * with StartCoroutine, moves the engine on with Frames and compares the log. A routine runs to its
 * first wait inside StartCoroutine, so the first entry is there before any frame passes. The exact
 * numbers rely on the fixture's 60 frames per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/routine.h"
#include "platform/runtime/time.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class Script : public Behaviour {
public:
    std::vector<std::string> log;
    bool flag = false;

    // Goes through the waits one after another, so each entry also shows that the wait before it
    // has ended.
    Routine Waits() {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(0.5f);
        log.push_back("seconds@" + std::to_string(Time::frameCount()));
        // The lambda reads the flag through this, so the routine must not outlive its Script.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until@" + std::to_string(Time::frameCount()));
        co_await Child();
        log.push_back("after-child@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        log.push_back("child@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("child-end@" + std::to_string(Time::frameCount()));
    }
    Routine Immediate() {
        log.push_back("immediate");
        // This makes the function a coroutine although it has nothing to wait for.
        co_return;
    }
    Routine Nested() {
        co_await Immediate();  // finishes without waiting: no frame lost
        log.push_back("nested@" + std::to_string(Time::frameCount()));
    }
    // Ends only from outside. The wait in the loop is what hands control back to the engine.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime(0.1f);
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public testsupport::EngineTest {};

TEST_F(RoutineTest, EachAwaitableResumesWhenItsWaitIsOver) {
    auto* s = SceneObject::Create("S")->AddComponent<Script>();
    Frames(1);  // frame 1
    s->StartCoroutine(s->Waits());
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin@1"}));  // ran to its first wait at once
    Frames(1);
    EXPECT_EQ(s->log.back(), "next@2");
    Frames(29);  // 0.5 s at 60 frames per second: 30 frames after frame 2
    EXPECT_EQ(s->log.back(), "next@2");
    Frames(1);
    EXPECT_EQ(s->log.back(), "seconds@32");
    // Frames 33 to 37 pass with the flag still false. Once it is set, the condition holds at the
    // next frame, 38.
    Frames(5);
    EXPECT_EQ(s->log.back(), "seconds@32");
    s->flag = true;
    Frames(1);
    EXPECT_EQ(s->log.back(), "child@38");  // condition met, child runs at once
    EXPECT_EQ(s->log[s->log.size() - 2], "until@38");
    Frames(1);
    EXPECT_EQ(s->log.back(), "after-child@39");  // the parent goes on in the frame the child ends
}

TEST_F(RoutineTest, AChildThatNeverWaitsCostsNoFrame) {
    auto* s = SceneObject::Create("S")->AddComponent<Script>();
    Frames(1);
    s->StartCoroutine(s->Nested());
    EXPECT_EQ(s->log, (std::vector<std::string>{"immediate", "nested@1"}));
}

TEST_F(RoutineTest, TimeScaleAffectsGameSecondsNotRealSeconds) {
    auto* s = SceneObject::Create("S")->AddComponent<Script>();
    Time::setTimeScale(0.0f);
    s->StartCoroutine(s->Realtime());
    s->StartCoroutine(s->Waits());
    // One second of frames, twice the 0.5 s wait. Waits still gets past NextFrame, which does not
    // depend on the game clock.
    Frames(60);
    EXPECT_EQ(std::count_if(s->log.begin(), s->log.end(), [](auto& l) { return l.rfind("seconds@", 0) == 0; }), 0);  // game clock frozen
    // 0.1 s at 60 frames per second is 6 frames, counted from frame 0 where the routine started.
    EXPECT_NE(std::find(s->log.begin(), s->log.end(), "real@6"), s->log.end());
}

TEST_F(RoutineTest, StopCoroutineAndOwnerDestructionEndRoutines) {
    SceneObject* o = SceneObject::Create("S");
    auto* s = o->AddComponent<Script>();
    RoutineHandle h = s->StartCoroutine(s->Forever());
    EXPECT_TRUE(h.IsRunning());
    Frames(2);
    // One tick from the start itself and one for each of the two frames.
    EXPECT_EQ(s->log.size(), 3u);
    s->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(s->log.size(), 3u);

    s->StartCoroutine(s->Forever());
    Destroy(o);
    Frames(3);
    // The engine's count is checked instead of the log, because s went away with its object.
    EXPECT_EQ(eng().routineCount(), 0);  // frames given back
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    SceneObject* o = SceneObject::Create("S");
    auto* s = o->AddComponent<Script>();
    o->SetActive(false);
    RoutineHandle h = s->StartCoroutine(s->Forever());
    // The handle is empty and not even the first tick is logged, so the body never began.
    EXPECT_FALSE(h);
    EXPECT_TRUE(s->log.empty());
}

}  // namespace
