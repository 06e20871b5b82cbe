/*
 * Drives scene objects through frames and checks when behaviour hooks run, when routines stop,
 * what a copy receives and when destruction takes effect. Recorder hooks append label-prefixed
 * names to one shared list, and Take drains it, so an expectation covers what happened since the
 * previous Take. The order of Take, Frames and the state changes is therefore part of what is
 * tested. Ticker shows through a counter whether a routine is still resumed, and Holder shows
 * which values and references a copy ends up with.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/block_pool.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/time.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Lives as long as the test program, not one test, which is why SetUp empties it. All recorders
// append here, so entries stand in call order.
std::vector<std::string> g_events;

class Recorder : public Behaviour {
public:
    // Listed in Reflect, and the copies made below report the label of their original, so a
    // template labelled "t" yields "t.Awake" from its copy.
    std::string label = "r";
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
    static void Reflect(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
};
ENGINE_REGISTER_TYPE(Recorder, "TestRecorder");

class Ticker : public Behaviour {
public:
    int ticks = 0;
    // Counts before it waits, so ticks is already 1 when the first wait is reached and grows by
    // one per resume. The loop has no exit; the routine ends only by being stopped from outside.
    Routine Count() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};
ENGINE_REGISTER_TYPE(Ticker, "TestTicker");

// Holds a plain value and three references: one meant for an object within the copied tree, one
// for an object outside it, and one to a component rather than an object.
class Holder : public Behaviour {
public:
    int number = 0;
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Holder> peer;
    static void Reflect(TypeBuilder<Holder>& t) {
        t.Field("number", &Holder::number).Field("inside", &Holder::inside).Field("outside", &Holder::outside).Field("peer", &Holder::peer);
    }
};
ENGINE_REGISTER_TYPE(Holder, "TestHolder");

// Empties the list as it returns it. A bare call discards events from the setup steps so that the
// next expectation starts clean.
std::vector<std::string> Take() {
    auto e = g_events;
    g_events.clear();
    return e;
}

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndDestroy) {
    SceneObject* o = SceneObject::Create("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // at once, Start waits
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
    o->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));  // no second Awake or Start
    Destroy(o);
    EXPECT_TRUE(Take().empty());  // deferred to the end of the frame
    Frames(1);
    // The object still gets its whole last frame, updates included. OnDisable comes before
    // OnDestroy because the behaviour was enabled when it went.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectRunsNothingUntilSwitchedOn) {
    SceneObject* parent = SceneObject::Create("P");
    // Must precede AddComponent: on an active object Awake and OnEnable would run at once, and the
    // list would not be empty after the three frames.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("C", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Frames(3);
    EXPECT_TRUE(Take().empty());
    // The child itself was never switched off; the inactive parent alone makes this false.
    EXPECT_FALSE(r->isActiveAndEnabled());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotStartUntilEnabled) {
    SceneObject* o = SceneObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    Take();
    // Comes before the first frame, so Start is still owed. It has to stay pending through the
    // disabled frames and run once the behaviour is enabled again.
    r->setEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    Frames(2);
    EXPECT_TRUE(Take().empty());
    r->setEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsInTheNextFrameNotInsideInstantiate) {
    SceneObject* tmpl = SceneObject::Create("T");
    // Switched off before the recorder is added, so the template logs nothing and the events below
    // can come only from the copy.
    tmpl->SetActive(false);
    tmpl->AddComponent<Recorder>()->label = "t";
    Take();
    SceneObject* copy = Instantiate(tmpl);
    EXPECT_TRUE(Take().empty());  // a copy of an inactive object stays inactive
    copy->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take().front(), "t.Start");
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    SceneObject* o = SceneObject::Create("A");
    auto* t = o->AddComponent<Ticker>();
    t->StartCoroutine(t->Count());
    EXPECT_EQ(t->ticks, 1);  // ran to its first wait at once
    Frames(2);
    EXPECT_EQ(t->ticks, 3);
    t->setEnabled(false);
    Frames(1);
    EXPECT_EQ(t->ticks, 4);  // a disabled behaviour keeps its routines
    o->SetActive(false);
    Frames(3);
    EXPECT_EQ(t->ticks, 4);
    // Reactivating does not resume the old routine: ticks went 1, 3, 4 and stays at 4. Getting it
    // going again would take another StartCoroutine.
    o->SetActive(true);
    Frames(3);
    EXPECT_EQ(t->ticks, 4);  // stopped for good
}

TEST_F(LifecycleTest, InstantiateCopiesCurrentValuesAndRedirectsInternalReferences) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->transform());
    auto* h = root->AddComponent<Holder>();
    auto* peer = child->AddComponent<Holder>();
    h->number = 7;  // a value changed at run time is copied
    h->inside = child;
    h->outside = outside;
    h->peer = peer;
    root->transform()->setLocalPosition({1, 2, 3});

    // The given position replaces the root's own (1, 2, 3), so x below reads 5 and not 1. The
    // quaternion takes w first, which makes this one the identity.
    SceneObject* copy = Instantiate(root, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_NE(hc, h);
    EXPECT_EQ(hc->number, 7);
    SceneObject* childCopy = copy->transform()->Find("Child")->gameObject();
    // References to members of the copied tree must point at their counterparts in the copy, for
    // objects and components alike; otherwise the copy would act on the original's child.
    EXPECT_EQ(hc->inside.get(), childCopy);
    EXPECT_EQ(hc->peer.get(), childCopy->GetComponent<Holder>());
    EXPECT_EQ(hc->outside.get(), outside);  // outside the copied tree: kept
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 5.0f);

    // Passing a component copies the object that owns it and returns the matching component of the
    // copy. The name is carried over without a suffix.
    auto* viaComponent = Instantiate(peer);
    EXPECT_NE(viaComponent, peer);
    EXPECT_EQ(viaComponent->gameObject()->name(), "Child");
}

// Spawning and destroying reuses the memory of destroyed objects and components: a copy made
// where a destroyed one was is a new object all the same (new identity, fresh state and hooks, the
// original's values), and references to the destroyed one keep reading null.
TEST_F(LifecycleTest, CopiesMadeWhereDestroyedOnesWereAreNewObjects) {
    SceneObject* original = SceneObject::Create("Item");
    SceneObject* part = SceneObject::Create("Part", original->transform());
    original->AddComponent<Recorder>()->label = "item";
    auto* holder = original->AddComponent<Holder>();
    holder->number = 1;
    holder->inside = part;
    original->SetActive(false);  // only the copies run
    Take();

    std::vector<Ref<SceneObject>> gone;
    std::vector<Ref<Holder>> goneHolders;
    // Addresses are kept as integers because they are compared after their objects are gone.
    std::vector<std::uintptr_t> goneAt;
    int lastId = 0, reused = 0;
    for (int round = 0; round < 4; ++round) {
        SceneObject* copy = Instantiate(original);
        copy->SetActive(true);
        // Adds one for each earlier address that matches, so a round can add more than one: the
        // same address in all four rounds gives 0 + 1 + 2 + 3 = 6.
        for (std::uintptr_t at : goneAt) reused += at == reinterpret_cast<std::uintptr_t>(copy);
        // Together with the holder check below, this demands ids that keep rising: each copy's id
        // exceeds the previous copy's holder id, and its own holder's id is higher still.
        EXPECT_GT(copy->GetInstanceID(), lastId);
        auto* h = copy->GetComponent<Holder>();
        ASSERT_NE(h, nullptr);
        EXPECT_GT(h->GetInstanceID(), copy->GetInstanceID());
        EXPECT_EQ(h->number, 1);  // the original's value, not the last copy's
        EXPECT_EQ(h->inside.get(), copy->transform()->GetChild(0)->gameObject());
        EXPECT_EQ(copy->components().size(), original->components().size());
        EXPECT_EQ(copy->transform()->childCount(), 1);
        EXPECT_EQ(Take(), (std::vector<std::string>{"item.Awake", "item.OnEnable"}));
        Frames(1);
        EXPECT_EQ(Take(), (std::vector<std::string>{"item.Start", "item.Update", "item.LateUpdate"}));
        // Checked while a new copy is alive, possibly at the same address, so a reference that
        // compared addresses alone would wrongly come back to life here.
        for (const auto& r : gone) EXPECT_FALSE(r);
        for (const auto& r : goneHolders) EXPECT_FALSE(r);

        // Marks the doomed copy with 100 to 103, so a value left behind in reused memory would
        // fail the check for 1 in the next round.
        h->number = 100 + round;
        lastId = h->GetInstanceID();
        gone.emplace_back(copy);
        goneHolders.emplace_back(h);
        goneAt.push_back(reinterpret_cast<std::uintptr_t>(copy));
        Destroy(copy);
        Frames(1);
        EXPECT_EQ(Take(), (std::vector<std::string>{"item.Update", "item.LateUpdate", "item.OnDisable", "item.OnDestroy"}));
        EXPECT_FALSE(gone.back());
        EXPECT_FALSE(goneHolders.back());
    }
    // Reuse is demanded only when the pool keeps freed blocks; without that, a fresh address each
    // round is a valid outcome.
    if (BlockPool::keepsBlocks()) EXPECT_GT(reused, 0);  // the case this is about did happen
    EXPECT_EQ(holder->number, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->transform());
    auto* r = child->AddComponent<Recorder>();
    Ref<SceneObject> rootRef = root, childRef = child;
    Ref<Recorder> compRef = r;
    // Only the root is named, yet the child and its component must go with it at the end of the
    // frame.
    Destroy(root);
    EXPECT_TRUE(rootRef && childRef && compRef);  // still there until the frame ends
    EXPECT_EQ(SceneObject::Find("Child"), child);
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(SceneObject::Find("Child"), nullptr);

    SceneObject* o = SceneObject::Create("Keep");
    auto* c = o->AddComponent<Recorder>();
    Ref<Recorder> cref = c;
    Destroy(c);  // only the component goes
    Frames(1);
    EXPECT_FALSE(cref);
    EXPECT_NE(SceneObject::Find("Keep"), nullptr);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, SpawnsAndRemovalsDuringUpdateAreSafe) {
    // Each spawner creates a copy of itself once and destroys the oldest: the walk must not trip.
    struct Spawner : Behaviour {
        int updates = 0;
        void Update() override {
            // Acts on the first update only. The new spawner must not be visited in the same walk,
            // or each one would add another and the frame would never end.
            if (++updates == 1) {
                SceneObject::Create("Spawned")->AddComponent<Spawner>();
                // Removes the very object whose Update is running; this works because destruction
                // waits for the end of the frame.
                Destroy(gameObject());
            }
        }
    };
    SceneObject::Create("First")->AddComponent<Spawner>();
    Frames(5);
    int alive = 0;
    ForEachSceneObject(false, [&](SceneObject*) { ++alive; return false; });
    // Every generation replaces itself with one successor, so one object is left however many
    // frames have run.
    EXPECT_EQ(alive, 1);
}

}  // namespace
