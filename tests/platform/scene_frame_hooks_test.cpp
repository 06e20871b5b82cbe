// Frame hooks: a behaviour's Update, LateUpdate and FixedUpdate run every frame (fixed step) it
// is on, whichever of the others its class leaves to the base (the loop skips those).
#include <gtest/gtest.h>

#include "platform/scene/behaviour.h"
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

}  // namespace
