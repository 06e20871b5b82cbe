/*
 * Checks a mono singleton through one test subclass whose Init does nothing but raise a file-wide
 * counter, so the tests can see how often initialization ran as well as which instance is
 * answered. The instance comes about either through a call to Instance() or by adding the
 * component to an object, and the two ways differ in the temporary flag. The tests then run
 * frames, destroy the object, quit or restart the engine, and compare instance and counter again.
 */
#include <gtest/gtest.h>

#include "core/singleton/mono_singleton.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using engine::SceneObject;

namespace {

int g_inits = 0;

class CounterManager : public TBCore::Utils::MonoSingleton<CounterManager> {
public:
    int touched = 0;

protected:
    void Init() override { ++g_inits; }
};

class SingletonTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter outlives each test, so it is zeroed here; doing it after the base SetUp also
        // drops anything counted while the engine starts.
        g_inits = 0;
    }
};

TEST_F(SingletonTest, LookupCreatesANamedObjectAndInitsOnce) {
    CounterManager* first = CounterManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "(anonymous namespace).CounterManager");  // full type name
    EXPECT_TRUE(first->isTemporaryInstance());
    EXPECT_EQ(g_inits, 1);
    EXPECT_EQ(CounterManager::Instance(), first);
    first->Touch();
    Frames(2);
    EXPECT_EQ(CounterManager::Instance(), first);
    EXPECT_EQ(g_inits, 1);
    // It survives scene loads: its object left the scene it was made in.
    EXPECT_NE(first->gameObject()->scene(), engine::SceneManager::GetActiveScene());
}

TEST_F(SingletonTest, SceneInstanceIsFoundAndASecondOneIsRemoved) {
    SceneObject* holder = SceneObject::Create("Managers");
    CounterManager* placed = holder->AddComponent<CounterManager>();
    EXPECT_EQ(g_inits, 1);  // its own creation ran Init
    EXPECT_FALSE(placed->isTemporaryInstance());

    SceneObject* other = SceneObject::Create("Duplicate");
    CounterManager* duplicate = other->AddComponent<CounterManager>();
    // The second component is switched off at once but leaves its object only during the next
    // frame, so `duplicate` must not be used after Frames(1).
    EXPECT_FALSE(duplicate->enabled());  // never runs
    EXPECT_EQ(CounterManager::Instance(), placed);
    Frames(1);
    EXPECT_EQ(other->GetComponent<CounterManager>(), nullptr);
    EXPECT_EQ(CounterManager::Instance(), placed);
    EXPECT_EQ(g_inits, 1);
}

TEST_F(SingletonTest, FoundByTheFirstLookupIsNotTemporary) {
    SceneObject* holder = SceneObject::Create("Managers");
    holder->SetActive(false);
    CounterManager* placed = holder->AddComponent<CounterManager>();  // inactive: nothing ran yet
    EXPECT_EQ(g_inits, 0);
    holder->SetActive(true);
    EXPECT_EQ(CounterManager::Instance(), placed);
    EXPECT_FALSE(placed->isTemporaryInstance());
    EXPECT_EQ(g_inits, 1);
}

TEST_F(SingletonTest, AReplacementAfterDestructionDoesNotInitAgain) {
    engine::Ref<CounterManager> first = CounterManager::Instance();
    // The id is kept from before the destruction because a new object may reuse the old address,
    // which would make a pointer comparison meaningless.
    int firstId = first->GetInstanceID();
    engine::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(CounterManager::HasInstance());
    CounterManager* second = CounterManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_EQ(g_inits, 1);
}

TEST_F(SingletonTest, NothingIsCreatedWhileQuitting) {
    eng().Quit();
    EXPECT_EQ(CounterManager::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<CounterManager>(), nullptr);
    EXPECT_EQ(g_inits, 0);
}

TEST_F(SingletonTest, ALiveInstanceIsStillAnsweredWhileQuitting) {
    CounterManager* live = CounterManager::Instance();
    eng().Quit();
    EXPECT_EQ(CounterManager::Instance(), live);
}

TEST_F(SingletonTest, EveryEngineRunStartsFresh) {
    CounterManager::Instance();
    StartEngine();  // a new run: nothing left of the last one
    EXPECT_FALSE(CounterManager::HasInstance());
    EXPECT_FALSE(CounterManager::IsInitialized());
    ASSERT_NE(CounterManager::Instance(), nullptr);
    // One Init per engine run: StartEngine clears the singleton's own record but not this counter,
    // which only SetUp zeroes.
    EXPECT_EQ(g_inits, 2);
}

}  // namespace
