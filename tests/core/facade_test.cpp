/*
 * Boots the startup fixture's scene and checks the order of what follows: services are built
 * before the probes wake, a second Bootstrap gives way to the first, and a pause runs high
 * listeners, then the store write, then low listeners. Probes placed in the scene report through a
 * global list, which SetUp empties before the engine starts. The tests then read that list, the
 * live scene objects or the stored settings.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/events/core_events.h"
#include "core/facade/bootstrap.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "core/save_data/buckets.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

using namespace engine;
using TBCore::Keystone;
using TBCore::Tamber;
using TBCore::Events::CoreEvents;

namespace {

// Global because the scene loader creates the probes, so a test has no chance to hand them a list
// of its own.
std::vector<std::string> g_order;

class StartupProbe : public TBCore::BaseBehaviour {
public:
    std::string label;
    void Awake() override {
        // The save data manager is asked for as well, since Core() alone is non-null even before
        // start-up.
        bool ready = Keystone::Instance().Core() != nullptr && Keystone::Instance().Core()->GetSaveDataManager() != nullptr;
        g_order.push_back(label + (ready ? ":services-ready" : ":services-missing"));
    }
    static void Reflect(TypeBuilder<StartupProbe>& t) { t.Base<TBCore::BaseBehaviour>().Field("label", &StartupProbe::label); }
};
// Registration lets the scene file name this type and fill in its label.
ENGINE_REGISTER_TYPE(StartupProbe, "StartupProbe");

class StartupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        g_order.clear();
        StartEngine(testsupport::FixturePath("startup"));
    }
    testsupport::TempDataFolder m_data{"startup"};
};

TEST_F(StartupTest, EveryServiceExistsBeforeTheExecutionOrderWakesInListOrder) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Boot"));
    EXPECT_EQ(g_order, (std::vector<std::string>{"managers:services-ready", "late:services-ready"}));
    ASSERT_NE(TBCore::Bootstrap::instance(), nullptr);
    EXPECT_NE(SceneObject::Find("DeviceSettingsManager"), nullptr);
    EXPECT_NE(SceneObject::Find("AppDelegateLoudspeaker"), nullptr);
    // Returns the value after adding one: start-up left 1, so this call gives 2.
    EXPECT_EQ(Tamber::IncrementAndSetInt("stats_boot_count"), 2);  // start-up counted one boot
}

TEST_F(StartupTest, ASecondBootstrapDestroysItselfQuietly) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Boot"));
    // Kept to show that the instance is still the same object after the scene has been loaded
    // again.
    TBCore::Bootstrap* first = TBCore::Bootstrap::instance();
    LogCapture log;
    SceneManager::LoadScene("Boot", LoadSceneMode::Single);
    Frames(2);
    EXPECT_EQ(TBCore::Bootstrap::instance(), first);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    int bootstraps = 0;
    ForEachSceneObject(false, [&](SceneObject* o) {
        // The comparison adds 1 for an object that carries a Bootstrap and 0 for one that does
        // not.
        bootstraps += o->GetComponent<TBCore::Bootstrap>() != nullptr;
        return false;
    });
    EXPECT_EQ(bootstraps, 1);
}

TEST_F(StartupTest, PauseRunsHighListenersThenTheStoreWriteThenLowListeners) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Boot"));
    std::vector<std::string> seen;
    // Reads the stored settings directly, not through Tamber, so a value set in memory does not
    // show until the store has been written.
    auto stored = [] { return StoredSettings::GetString(TBCore::SaveData::BucketGameplaySubmodule::BUCKET_KEY, ""); };
    std::string before = stored();
    int high = CoreEvents::highPriorityOnApplicationPause().Add([&](bool p) {
        seen.push_back(std::string("high:") + (p ? "1" : "0") + (stored() == before ? ":unsaved" : ":saved"));
        // This change makes the bucket differ from its earlier text, which is how the low listener
        // can tell that the write has happened.
        Tamber::SetInt("progress_manager_level", 7);  // written by a high listener: part of this save
    });
    int low = CoreEvents::lowPriorityOnApplicationPause().Add([&](bool p) {
        seen.push_back(std::string("low:") + (p ? "1" : "0") + (stored() == before ? ":unsaved" : ":saved"));
    });
    eng().SetPaused(true);
    eng().SetPaused(false);
    // Both listeners capture locals of this test by reference, so they have to go before it
    // returns.
    CoreEvents::highPriorityOnApplicationPause().Remove(high);
    CoreEvents::lowPriorityOnApplicationPause().Remove(low);
    // Resuming may add further entries; the first two belong to the pause. The assertion guards
    // the indexing below.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "high:1:unsaved");
    EXPECT_EQ(seen[1], "low:1:saved");
}

}  // namespace
