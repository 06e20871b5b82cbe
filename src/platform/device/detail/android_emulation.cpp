/*
 * Matches the class, field and method names asked for against the constants of the names header
 * and answers from the desktop's own device services. The path to a vibration starts at the player
 * class's current activity, goes on to its view and ends in a pulse. Java objects are just a class
 * name and an id, so nothing is stored for them. The one shared state is the count of plug-in
 * starts, and names that match nothing end in Unknown.
 */
#include "platform/device/detail/android_emulation.h"

#include "platform/device/android_names.h"
#include "platform/device/android_plugin.h"
#include "platform/device/haptics_device.h"
#include "platform/device/permissions.h"
#include "platform/device/system_info.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// The two emulated objects: the activity and the view the game draws in.
constexpr int kActivityId = 1;
// The ids must differ from each other and from 0, which JavaObject::isNull takes as null; Get and
// Call tell the objects apart by id alone.
constexpr int kViewId = 2;
constexpr int kVirtualKeyValue = 1;  // android.view.HapticFeedbackConstants.VIRTUAL_KEY

int g_pluginStarts = 0;

// The empty JavaValue returned here holds no alternative a caller asks for, so JavaValueAs turns
// it into 0, false, an empty string or a null object.
JavaValue Unknown(std::string_view owner, std::string_view what, std::string_view name) {
    Log::Warning("Java bridge: {} has no {} \"{}\" in the desktop emulation; answering null", owner, what, name);
    return {};
}

}  // namespace

bool AndroidEmulation::KnowsClass(std::string_view name) {
    return name == android::kHapticFeedbackConstants || name == android::kPlayerClass || name == android::kBroadcastClass ||
           name == android::kDeviceSettingsClass || name == android::kActivityClass || name == android::kViewClass;
}

JavaValue AndroidEmulation::GetStatic(const std::string& className, const std::string& field) {
    if (className == android::kHapticFeedbackConstants && field == android::kVirtualKey) return kVirtualKeyValue;
    if (className == android::kPlayerClass && field == android::kCurrentActivity) return JavaObject(android::kActivityClass, kActivityId);
    return Unknown(className, "static field", field);
}

JavaValue AndroidEmulation::CallStatic(const std::string& className, const std::string& method, const std::vector<JavaValue>&) {
    if (className == android::kBroadcastClass && method == android::kStart) {
        ++g_pluginStarts;
        return {};
    }
    // A method this class does not have leaves the block without returning and reaches the warning
    // at the end.
    if (className == android::kDeviceSettingsClass) {
        if (method == android::kCheckWriteExternalPermission) return Permissions::HasUserAuthorizedPermission(android::kWriteExternalStorage);
        if (method == android::kRequestWriteExternalStoragePermission) {
            Permissions::RequestUserPermission(android::kWriteExternalStorage);
            return {};
        }
        if (method == android::kGetLanguageCode) return SystemInfo::languageCode();
        if (method == android::kGetCountry) return SystemInfo::countryCode();
    }
    return Unknown(className, "static method", method);
}

JavaValue AndroidEmulation::Get(const JavaObject& object, const std::string& field) {
    // Checked before the ids so that a chain begun with an unanswered name gives a warning at each
    // step instead of failing.
    if (object.isNull()) {
        Log::Warning("Java bridge: field \"{}\" read from a null object; answering null", field);
        return {};
    }
    if (object.id() == kActivityId && field == android::kPlayerView) return JavaObject(android::kViewClass, kViewId);
    return Unknown(object.className(), "field", field);
}

JavaValue AndroidEmulation::Call(const JavaObject& object, const std::string& method, const std::vector<JavaValue>& args) {
    if (object.isNull()) {
        Log::Warning("Java bridge: method \"{}\" called on a null object; answering null", method);
        return {};
    }
    if (object.id() == kViewId && method == android::kPerformHapticFeedback) {
        // The variant must hold exactly an int: 1 passes, while true or 1LL is refused. The number
        // itself is not looked at.
        if (args.size() != 1 || !std::holds_alternative<int>(args[0])) {
            Log::Warning("Java bridge: {}.{} takes one int; answering false", object.className(), method);
            return false;
        }
        HapticsDevice::Pulse();
        return true;
    }
    return Unknown(object.className(), "method", method);
}

int AndroidPlugin::starts() { return g_pluginStarts; }
void AndroidEmulation::Reset() { g_pluginStarts = 0; }

}  // namespace engine
