/*
 * Hands DeviceBackends its own address when made and withdraws it when destroyed, so the object
 * must stay put.
 */
#include "platform/device/test_device_facts.h"

#include "platform/device/detail/device_backends.h"

namespace engine {

TestDeviceFacts::TestDeviceFacts(int memoryMegabytes) : memoryMegabytes(memoryMegabytes) { DeviceBackends::PushTest(this); }
TestDeviceFacts::~TestDeviceFacts() { DeviceBackends::RemoveTest(this); }

}  // namespace engine
