/*
 * Passes each device question to the facts DeviceBackends has in use at that moment; nothing is
 * kept here, so a TestDeviceFacts made or destroyed between two calls can change the next answer.
 */
#include "platform/device/system_info.h"

#include "platform/device/detail/device_backends.h"
#include "platform/device/device_facts.h"

namespace engine {

int SystemInfo::systemMemorySize() { return DeviceBackends::Facts().systemMemorySize(); }
std::string SystemInfo::deviceModel() { return DeviceBackends::Facts().deviceModel(); }
std::string SystemInfo::operatingSystem() { return DeviceBackends::Facts().operatingSystem(); }
std::string SystemInfo::deviceUniqueIdentifier() { return DeviceBackends::Facts().deviceUniqueIdentifier(); }
std::string SystemInfo::languageCode() { return DeviceBackends::Facts().languageCode(); }
std::string SystemInfo::countryCode() { return DeviceBackends::Facts().countryCode(); }

}  // namespace engine
