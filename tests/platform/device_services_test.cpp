/*
 * Checks the device services through their static interfaces: system facts, permissions,
 * reachability, low-memory events, notifications, haptics and the two local SDKs. Most of this
 * state is global, so the tests either put back what they change or rely on StartEngine, which
 * ends the running engine and begins again with fresh services. Test backends such as
 * TestDeviceFacts and TestHaptics are scoped objects: the newest living one answers, and the
 * engine's own choice returns when none is left. Values that depend on the machine are read first
 * and compared with themselves later.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/device/analytics_sdk.h"
#include "platform/device/haptics_device.h"
#include "platform/device/local_analytics_sdk.h"
#include "platform/device/local_notifications.h"
#include "platform/device/local_social_sdk.h"
#include "platform/device/permissions.h"
#include "platform/device/reachability.h"
#include "platform/device/system_events.h"
#include "platform/device/system_info.h"
#include "platform/device/test_device_facts.h"
#include "platform/device/test_haptics.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/storage/data_folder.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DeviceServicesTest : public testsupport::EngineTest {};

// Sets an environment variable for the scope of a test.
class EnvVar {
public:
    // A null value means the variable is unset for the scope. The old value is copied because
    // setenv may overwrite the text getenv points to, while the name is kept as a bare pointer and
    // must outlive the object, as a literal does.
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // m_had tells a variable that was set to an empty text from one that was not set at all, so
    // each goes back to its own state.
    ~EnvVar() {
        if (m_had) setenv(m_name, m_old.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

TEST_F(DeviceServicesTest, SystemInfoMemoryLocaleAndDescription) {
    int real = SystemInfo::systemMemorySize();
    EXPECT_GT(real, 0);
    {
        TestDeviceFacts facts(1023);
        EXPECT_EQ(SystemInfo::systemMemorySize(), 1023);
    }
    EXPECT_EQ(SystemInfo::systemMemorySize(), real);
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux", 0), 0u);

    // Both variables rank above LANG in the usual locale rules, so on a machine that sets them the
    // LANG cases below would not take effect.
    EnvVar lcAll("LC_ALL", nullptr);
    EnvVar lcMessages("LC_MESSAGES", nullptr);
    // The encoding after the dot is dropped, so "de_AT.UTF-8" gives de and AT. A language alone
    // keeps itself and takes US as its country, and names that are no locale, such as "x_12", fall
    // back to en and US.
    const struct {
        const char* lang;
        const char* language;
        const char* country;
    } cases[] = {{"de_AT.UTF-8", "de", "AT"}, {"fr_CA", "fr", "CA"}, {"pt", "pt", "US"}, {"C.UTF-8", "en", "US"}, {"", "en", "US"}, {"x_12", "en", "US"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        EnvVar lang("LANG", c.lang);
        EXPECT_EQ(SystemInfo::languageCode(), c.language);
        EXPECT_EQ(SystemInfo::countryCode(), c.country);
    }
}

TEST_F(DeviceServicesTest, DeviceIdentifierIsStablePerDataFolder) {
    // The data folder is global, so its path is kept here and set again at the end, before the
    // temporary folders go.
    std::string before = DataFolder::Path();
    testsupport::TempFolder folderA("device-a"), folderB("device-b");
    const fs::path a = folderA.path(), b = folderB.path();
    DataFolder::Set(a.string());
    std::string first = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    StartEngine();  // a new run reads the file again
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
    // No new engine starts here: changing the folder alone is enough to get another identifier.
    DataFolder::Set(b.string());
    std::string other = SystemInfo::deviceUniqueIdentifier();
    EXPECT_NE(other, first);
    std::ofstream(b / "device_id") << "not an identifier\n";  // a damaged file is replaced
    StartEngine();
    std::string fresh = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    // Neither the damaged text nor the identifier used before it comes back; a new one is made.
    EXPECT_NE(fresh, other);
    DataFolder::Set(before);
}

TEST_F(DeviceServicesTest, ReachabilityAndPermissionsFollowTheTestsSettings) {
    // The machine may be online or not, so the real answer is remembered and not assumed.
    NetworkReachability real = Reachability::internetReachability();
    Reachability::SetForTests(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    Reachability::SetForTests(NetworkReachability::ReachableViaCarrier);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaCarrier);
    Reachability::UseSystem();
    EXPECT_EQ(Reachability::internetReachability(), real);

    const std::string storage = "android.permission.WRITE_EXTERNAL_STORAGE";
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(storage));  // the desktop grants
    Permissions::SetAuthorizedForTests(storage, false);
    Permissions::SetRequestAnswerForTests(false);
    Permissions::RequestUserPermission(storage);
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(storage));  // the user said no
    Permissions::SetRequestAnswerForTests(true);
    Permissions::RequestUserPermission(storage);
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(storage));
    // The refused request is recorded as well as the granted one, and equal names are not merged.
    EXPECT_EQ(Permissions::requests(), (std::vector<std::string>{storage, storage}));
}

TEST_F(DeviceServicesTest, LowMemoryReachesListenersUntilTheyLeave) {
    int a = 0, b = 0;
    int tokenA = SystemEvents::AddLowMemoryListener([&] { ++a; });
    // Declared before the listener because the lambda reads it by reference when it runs, and by
    // then the assignment below has given it the real token.
    int tokenB = 0;
    tokenB = SystemEvents::AddLowMemoryListener([&] {
        ++b;
        SystemEvents::RemoveLowMemoryListener(tokenB);  // leaving from inside the call is fine
    });
    EXPECT_NE(tokenA, 0);
    SystemEvents::RaiseLowMemory();
    SystemEvents::RaiseLowMemory();
    SystemEvents::RemoveLowMemoryListener(tokenA);
    // A token that belongs to no listener is ignored.
    SystemEvents::RemoveLowMemoryListener(12345);
    SystemEvents::RaiseLowMemory();
    // The first listener hears raises one and two and is then removed; the second hears one and
    // leaves. The third raise finds neither of them but is still counted.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(SystemEvents::lowMemoryCount(), 3);
}

TEST_F(DeviceServicesTest, NotificationsAreRecordedReplacedAndCancelled) {
    // A fixed time makes the due times exact: 1,000,000 + 120,000 = 1,120,000 for the second
    // "daily".
    Clock::SetForTests(1'000'000);
    LocalNotifications::Schedule("daily", "Come back", "Your belt misses you", 60'000);
    LocalNotifications::Schedule("bonus", "Bonus", "Ready", 5'000);
    LocalNotifications::Schedule("daily", "Come back!", "Again", 120'000);  // same key: replaced
    ASSERT_EQ(LocalNotifications::scheduled().size(), 2u);
    // The replacement stands behind "bonus", which is due earlier, at 1,005,000.
    EXPECT_EQ(LocalNotifications::scheduled()[1].title, "Come back!");
    EXPECT_EQ(LocalNotifications::scheduled()[1].fireAtEpochMs, 1'120'000);
    EXPECT_TRUE(LocalNotifications::Cancel("bonus"));
    EXPECT_FALSE(LocalNotifications::Cancel("bonus"));
    LogCapture log;
    LocalNotifications::Schedule("past", "t", "b", -1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "negative delay"), 1);
    // The entry with the negative delay was not kept; the one left is "daily", since "bonus" was
    // cancelled.
    EXPECT_EQ(LocalNotifications::scheduled().size(), 1u);
    Clock::UseSystemTime();
}

TEST_F(DeviceServicesTest, SdkStandInsRecordInitialisationAndActivation) {
    // The public interface does not show what was recorded, so the test looks behind it for the
    // local implementation; the assertion guards the uses of the pointer that follow.
    auto* analytics = dynamic_cast<LocalAnalyticsSdk*>(&AnalyticsSdk::Get());
    ASSERT_NE(analytics, nullptr);
    EXPECT_FALSE(analytics->isInitialized());
    analytics->Initialize();
    EXPECT_TRUE(AnalyticsSdk::Get().isInitialized());

    auto* social = dynamic_cast<LocalSocialSdk*>(&SocialSdk::Get());
    ASSERT_NE(social, nullptr);
    {
        LogCapture log;
        social->ActivateApp();
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "before Init"), 1);
    }
    bool ready = false;
    SocialSdk::Get().Init([&] { ready = SocialSdk::Get().isInitialized(); });
    EXPECT_TRUE(ready);  // the callback ran at once, after the SDK was ready
    SocialSdk::Get().ActivateApp();
    // The early ActivateApp is listed as a call but does not count as an activation, hence three
    // calls and one activation.
    EXPECT_EQ(social->calls(), (std::vector<std::string>{"ActivateApp", "Init", "ActivateApp"}));
    EXPECT_EQ(social->activations(), 1);
}

TEST_F(DeviceServicesTest, EveryServiceStartsCleanWithTheNextEngine) {
    Reachability::SetForTests(NetworkReachability::NotReachable);
    Permissions::SetAuthorizedForTests("p", false);
    Permissions::RequestUserPermission("q");
    SystemEvents::AddLowMemoryListener([] {});
    LocalNotifications::Schedule("k", "t", "b", 1);
    AnalyticsSdk::Get().Initialize();
    StartEngine();  // ends the first engine
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("p"));
    EXPECT_TRUE(Permissions::requests().empty());
    EXPECT_TRUE(LocalNotifications::scheduled().empty());
    EXPECT_FALSE(AnalyticsSdk::Get().isInitialized());
    SystemEvents::RaiseLowMemory();
    // The count began again at zero, so this first raise in the new engine makes it one.
    EXPECT_EQ(SystemEvents::lowMemoryCount(), 1);
}

TEST_F(DeviceServicesTest, TestBackendsStandInFrontOfTheEnginesWhileTheyLive) {
    EXPECT_STREQ(HapticsDevice::backendName(), "null");  // a headless engine has no motor
    EXPECT_FALSE(HapticsDevice::hasRumble());
    HapticsDevice::Pulse();                              // goes nowhere
    const int real = SystemInfo::systemMemorySize();
    const std::string realLanguage = SystemInfo::languageCode();

    // Held by pointer so that they can end in the middle of the test, in an order that nested
    // scopes would not allow.
    auto outerFacts = std::make_unique<TestDeviceFacts>(512);
    auto outerHaptics = std::make_unique<TestHaptics>();
    EXPECT_EQ(SystemInfo::systemMemorySize(), 512);
    {
        TestDeviceFacts innerFacts(2048);
        // Set after construction and still seen below, so the facts are read when asked for and
        // not fixed when the object is made.
        innerFacts.language = "xx";
        TestHaptics innerHaptics;
        EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);  // the newest wins
        EXPECT_EQ(SystemInfo::languageCode(), "xx");
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), innerFacts.identifier);
        HapticsDevice::Pulse();
        EXPECT_STREQ(HapticsDevice::backendName(), "test");
        EXPECT_EQ(innerHaptics.pulses(), 1);
        // A pulse goes to the newest backend alone and is not passed on to the older one.
        EXPECT_EQ(outerHaptics->pulses(), 0);

        StartEngine();  // a new engine chooses its own backends behind the test ones
        HapticsDevice::Pulse();
        EXPECT_EQ(innerHaptics.pulses(), 2);
        EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
    }
    EXPECT_EQ(SystemInfo::systemMemorySize(), 512);  // the one before comes back
    HapticsDevice::Pulse();
    EXPECT_EQ(outerHaptics->pulses(), 1);

    {
        TestDeviceFacts newer(4096);
        // Ending the older one must leave the newer in place, and once the newer ends too, the
        // engine's own facts must answer, not the object destroyed here.
        outerFacts.reset();  // an older one may end first
        EXPECT_EQ(SystemInfo::systemMemorySize(), 4096);
    }
    outerHaptics.reset();
    EXPECT_EQ(SystemInfo::systemMemorySize(), real);
    EXPECT_EQ(SystemInfo::languageCode(), realLanguage);
    EXPECT_STREQ(HapticsDevice::backendName(), "null");
}

}  // namespace
