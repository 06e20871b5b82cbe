#pragma once
// HapticsBase: the platform side of the haptics manager.
namespace TBHaptics::Haptics {

class HapticsBase {
public:
    virtual ~HapticsBase() = default;
    virtual bool IsSupported() = 0;      // the device is considered capable
    virtual void Trigger(int type) = 0;  // one pulse of a HapticsManager::HapticType
};

}  // namespace TBHaptics::Haptics
