/*
 * Calls the emulated Java side through JavaClass and JavaObject and checks both the answers and
 * the log. A lookup goes from a static field of the player class to the activity and on to its
 * view, and a haptic call on that view ends as a pulse in the fixture's TestHaptics. Requests that
 * nothing emulates must give a neutral value and a single warning. The plugin calls share their
 * state with Permissions, so a test can change it on one side and read it on the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/android_plugin.h"
#include "platform/device/test_haptics.h"
#include "platform/device/java_bridge.h"
#include "platform/device/permissions.h"
#include "platform/runtime/log.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class DeviceBridgeTest : public testsupport::EngineTest {
protected:
    TestHaptics haptics;  // counts the pulses that reach the haptics device
};

TEST_F(DeviceBridgeTest, HapticFeedbackThroughThePlayerViewIsCounted) {
    // Opened before the first lookup, so the zero at the end covers the field reads as well as the
    // calls.
    LogCapture log;
    int key = JavaClass(android::kHapticFeedbackConstants).GetStatic<int>("VIRTUAL_KEY");
    EXPECT_EQ(key, 1);
    JavaObject activity = JavaClass("com.beltdrop.player.GamePlayer").GetStatic<JavaObject>("currentActivity");
    ASSERT_FALSE(activity.isNull());
    JavaObject view = activity.Get<JavaObject>("mPlayerView");
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(haptics.pulses(), 0);
    EXPECT_TRUE(view.Call<bool>("performHapticFeedback", key));
    view.Call("performHapticFeedback", key);  // the answer may be ignored
    // Both forms of Call reach the device, the one that asks for a bool and the one that drops the
    // answer: 0 + 1 + 1.
    EXPECT_EQ(haptics.pulses(), 2);
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(DeviceBridgeTest, AnythingNotEmulatedGivesOneWarningAndANeutralAnswer) {
    JavaClass constants(android::kHapticFeedbackConstants);
    JavaObject view = JavaClass(android::kPlayerClass).GetStatic<JavaObject>(android::kCurrentActivity).Get<JavaObject>(android::kPlayerView);
    struct Case {
        const char* name;
        std::function<bool()> neutral;  // runs the call, true when the answer is neutral
        const char* fragment;
    };
    // Most of these lambdas hold constants and view by reference, so both objects have to outlive
    // the table.
    const std::vector<Case> cases = {
        {"unknown class", [] { return JavaClass("com.example.Nothing").CallStatic<int>("Go", 3) == 0; }, "class \"com.example.Nothing\" is not emulated"},
        {"unknown static field", [&] { return constants.GetStatic<int>("LONG_PRESS") == 0; }, "no static field \"LONG_PRESS\""},
        {"unknown static method", [&] { return constants.CallStatic<std::string>("toString").empty(); }, "no static method \"toString\""},
        {"unknown field", [&] { return view.Get<JavaObject>("mParent").isNull(); }, "no field \"mParent\""},
        {"unknown method", [&] { return !view.Call<bool>("vibrate", 20); }, "android.view.View has no method \"vibrate\""},
        {"wrong arguments", [&] { return !view.Call<bool>("performHapticFeedback", "1"); }, "takes one int"},
        {"call on null", [] { return !JavaObject().Call<bool>("performHapticFeedback", 1); }, "called on a null object"},
        {"wrong answer type", [&] { return constants.GetStatic<std::string>("VIRTUAL_KEY").empty(); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the lines of one case out of the next one's count.
        LogCapture log;
        EXPECT_TRUE(c.neutral());
        // A null fragment marks the case that stays silent: VIRTUAL_KEY exists but is an int, and
        // reading it as a string gives an empty string with no log line.
        if (c.fragment) {
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.CountContaining(LogLevel::Warning, c.fragment), 1);
        } else {
            EXPECT_EQ(log.lines().size(), 0u);
        }
    }
    EXPECT_EQ(haptics.pulses(), 0);
}

TEST_F(DeviceBridgeTest, PluginsAnswerFromTheDesktopServices) {
    JavaClass broadcast(android::kBroadcastClass);
    broadcast.CallStatic("Start");
    EXPECT_EQ(AndroidPlugin::starts(), 1);

    JavaClass device("com.tamberplugins.device.DeviceSettings");
    EXPECT_TRUE(device.CallStatic<bool>("CheckWriteExternalPermission"));
    Permissions::SetAuthorizedForTests(android::kWriteExternalStorage, false);
    EXPECT_FALSE(device.CallStatic<bool>("CheckWriteExternalPermission"));
    // No refusal was set up for requests, so this one turns the denied permission back into a
    // granted one and is also recorded.
    device.CallStatic("RequestWriteExternalStoragePermission");
    EXPECT_EQ(Permissions::requests(), (std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"}));
    EXPECT_TRUE(device.CallStatic<bool>("CheckWriteExternalPermission"));  // the user said yes
    // Only the length is checked, because the codes themselves depend on the locale of the
    // machine.
    EXPECT_EQ(device.CallStatic<std::string>("GetLanguageCode").size(), 2u);
    EXPECT_EQ(device.CallStatic<std::string>("GetCountry").size(), 2u);
}

}  // namespace
