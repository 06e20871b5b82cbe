// Frame hooks: a behaviour's Update, LateUpdate and FixedUpdate run every frame (fixed step) it
// is on, whichever of the others its class leaves to the base (the loop skips those), in creation
// order, each checked at its turn (changes made by an earlier one's hook count in the same walk).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct Counts {
    int update = 0, late = 0, fixed = 0;
};

class OnlyUpdate : public Behaviour {
public:
    Counts n;
    void Update() override { ++n.update; }
};
class OnlyLateUpdate : public Behaviour {
public:
    Counts n;
    void LateUpdate() override { ++n.late; }
};
class OnlyFixedUpdate : public Behaviour {
public:
    Counts n;
    void FixedUpdate() override { ++n.fixed; }
};
class LateAndFixed : public OnlyLateUpdate {
public:
    void FixedUpdate() override { ++n.fixed; }
};

class FrameHooksTest : public testsupport::EngineTest {};

TEST_F(FrameHooksTest, EachOverriddenHookRunsEveryFrameAndStopsWhileOff) {
    SceneObject* o = SceneObject::Create("Hooks");
    auto* u = o->AddComponent<OnlyUpdate>();
    auto* l = o->AddComponent<OnlyLateUpdate>();
    auto* f = o->AddComponent<OnlyFixedUpdate>();
    auto* lf = o->AddComponent<LateAndFixed>();
    Frames(1);  // Start, then the first hooks
    const Counts u0 = u->n, l0 = l->n, f0 = f->n, lf0 = lf->n;
    Frames(10);
    EXPECT_EQ(u->n.update - u0.update, 10);
    EXPECT_EQ(l->n.late - l0.late, 10);
    const int fixedSteps = f->n.fixed - f0.fixed;
    EXPECT_GT(fixedSteps, 0);
    EXPECT_EQ(lf->n.late - lf0.late, 10);
    EXPECT_EQ(lf->n.fixed - lf0.fixed, fixedSteps);

    o->SetActive(false);
    Frames(3);
    o->SetActive(true);
    const Counts u1 = u->n;
    Frames(2);
    EXPECT_EQ(u->n.update - u1.update, 2);  // a hook skipped while off runs again when on
}

// Logs its name each Update and runs what the test gave it once.
class WalkLogger : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void()> once;
    void Update() override {
        log->push_back(label);
        if (once) std::exchange(once, nullptr)();
    }
};

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x;
    return s;
}

TEST_F(FrameHooksTest, UpdatesGoInCreationOrderAndSeeChangesMadeEarlierInTheSameFrame) {
    std::vector<std::string> log;
    std::vector<SceneObject*> objects;
    std::vector<WalkLogger*> loggers;
    auto make = [&](const std::string& label) {
        SceneObject* o = SceneObject::Create("Walk" + label);
        auto* w = o->AddComponent<WalkLogger>();
        w->log = &log;
        w->label = label;
        objects.push_back(o);
        loggers.push_back(w);
    };
    auto frame = [&] {
        log.clear();
        Frames(1);
        return Joined(log);
    };
    for (const char* label : {"0", "1", "2", "3", "4", "5", "6"}) make(label);
    objects[6]->SetActive(false);  // never started
    Frames(1);
    objects[4]->SetActive(false);  // started, then sits out some walks
    loggers[3]->setEnabled(false);
    Frames(2);
    EXPECT_EQ(frame(), "0125");

    // From 1's Update: later ones switched on and off, one removed, one made (it waits for its
    // Start); from 3's, an earlier one back on: it runs from the next frame.
    loggers[1]->once = [&] {
        loggers[3]->setEnabled(true);
        objects[4]->SetActive(true);
        objects[2]->SetActive(false);
        DestroyImmediate(loggers[5]);
        make("7");
    };
    loggers[3]->once = [&] { objects[2]->SetActive(true); };
    EXPECT_EQ(frame(), "0134");
    EXPECT_EQ(frame(), "012347");

    // One sits out while the list is tidied after a removal, and comes back with a never
    // started one.
    objects[4]->SetActive(false);
    loggers[0]->once = [&] { Destroy(objects[7]); };
    EXPECT_EQ(frame(), "01237");
    loggers[0]->once = [&] {
        objects[4]->SetActive(true);
        objects[6]->SetActive(true);
    };
    EXPECT_EQ(frame(), "01234");
    EXPECT_EQ(frame(), "012346");
}

}  // namespace
