#pragma once
// What the core facade asks of the haptics manager. The haptics library implements it, so the
// core library can forward haptics calls without depending on the haptics library.
namespace TBCore {

class IHapticsService {
public:
    virtual ~IHapticsService() = default;
    virtual void Trigger(int hapticType) = 0;
    virtual void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, int hapticType, bool useRealTime) = 0;
    virtual bool GetSupported() const = 0;
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace TBCore
