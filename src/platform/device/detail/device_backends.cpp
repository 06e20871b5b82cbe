#include "platform/device/detail/device_backends.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/device/detail/host_device_facts.h"
#include "platform/device/detail/null_haptics.h"
#include "platform/device/detail/sdl_rumble.h"

namespace engine {
namespace {

// Main thread only, like the engine that starts and stops them.
struct Backends {
    std::unique_ptr<HapticsBackend> haptics = std::make_unique<NullHaptics>();
    std::unique_ptr<DeviceFacts> facts = std::make_unique<HostDeviceFacts>();
    std::vector<HapticsBackend*> testHaptics;
    std::vector<DeviceFacts*> testFacts;
};

Backends& The() {
    static Backends backends;
    return backends;
}

template <class T>
void Remove(std::vector<T*>& stack, T* item) {
    stack.erase(std::remove(stack.begin(), stack.end(), item), stack.end());
}

}  // namespace

void DeviceBackends::Start(bool windowed) {
    Backends& b = The();
    b.haptics.reset();  // a device still open is closed before it is looked for again
    if (windowed) b.haptics = SdlRumble::Open();
    // No haptic device is the desktop's usual case, not a fault: nothing to report.
    if (!b.haptics) b.haptics = std::make_unique<NullHaptics>();
    b.facts = std::make_unique<HostDeviceFacts>();
}

void DeviceBackends::Stop() {
    Backends& b = The();
    b.haptics = std::make_unique<NullHaptics>();
    b.facts = std::make_unique<HostDeviceFacts>();  // the identifier is read again by the next run
}

HapticsBackend& DeviceBackends::Haptics() {
    Backends& b = The();
    return b.testHaptics.empty() ? *b.haptics : *b.testHaptics.back();
}

DeviceFacts& DeviceBackends::Facts() {
    Backends& b = The();
    return b.testFacts.empty() ? *b.facts : *b.testFacts.back();
}

void DeviceBackends::PushTest(HapticsBackend* backend) { The().testHaptics.push_back(backend); }
void DeviceBackends::RemoveTest(HapticsBackend* backend) { Remove(The().testHaptics, backend); }
void DeviceBackends::PushTest(DeviceFacts* facts) { The().testFacts.push_back(facts); }
void DeviceBackends::RemoveTest(DeviceFacts* facts) { Remove(The().testFacts, facts); }

}  // namespace engine
