/*
 * Forwards each question to the static method of the same name on the Java device-settings class.
 * The component keeps no state, so an answer is fetched anew through the bridge at each call.
 */
#include "core/device/device_settings_manager.h"

#include "platform/device/android_names.h"
#include "platform/device/java_bridge.h"

ENGINE_REGISTER_TYPE(TBCore::DeviceSettingsManager, "DeviceSettingsManager");

namespace TBCore {
namespace {
constexpr const char* kDeviceClass = engine::android::kDeviceSettingsClass;
}

void DeviceSettingsManager::Awake() {}

bool DeviceSettingsManager::CheckWriteExternalPermission() const {
    return engine::JavaClass(kDeviceClass).CallStatic<bool>("CheckWriteExternalPermission");
}

// Returns nothing, so the outcome has to be read later with CheckWriteExternalPermission.
// Bootstrap uses that check too, but asks through the engine's own permission call.
void DeviceSettingsManager::RequestWriteExternalStoragePermission() const {
    engine::JavaClass(kDeviceClass).CallStatic<void>("RequestWriteExternalStoragePermission");
}

std::string DeviceSettingsManager::GetLanguageCode() const {
    return engine::JavaClass(kDeviceClass).CallStatic<std::string>("GetLanguageCode");
}

std::string DeviceSettingsManager::GetCountry() const { return engine::JavaClass(kDeviceClass).CallStatic<std::string>("GetCountry"); }

}  // namespace TBCore
