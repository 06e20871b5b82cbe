/*
 * Forwards each call to the backend DeviceBackends gives at that moment, so a test backend takes
 * effect at once.
 */
#include "platform/device/haptics_device.h"

#include "platform/device/detail/device_backends.h"
#include "platform/device/haptics_backend.h"

namespace engine {

void HapticsDevice::Pulse() { DeviceBackends::Haptics().Pulse(); }
bool HapticsDevice::hasRumble() { return DeviceBackends::Haptics().rumbles(); }
const char* HapticsDevice::backendName() { return DeviceBackends::Haptics().name(); }

}  // namespace engine
