/*
 * Registers its own address with DeviceBackends on construction and withdraws it on destruction.
 */
#include "platform/device/test_haptics.h"

#include "platform/device/detail/device_backends.h"

namespace engine {

TestHaptics::TestHaptics() { DeviceBackends::PushTest(this); }
TestHaptics::~TestHaptics() { DeviceBackends::RemoveTest(this); }

}  // namespace engine
