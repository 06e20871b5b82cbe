#pragma once
// The haptics access object's service until start-up hands over the haptics manager: no pulse,
// not supported, switch off.
#include "core/facade/haptics_service.h"

namespace TBCore {

class NullHapticsService : public IHapticsService {
public:
    static NullHapticsService& Instance();  // one shared instance: it holds no state

    void Trigger(int) override {}
    void TriggerBurst(int, float, int, bool) override {}
    bool GetSupported() const override { return false; }
    bool GetEnabled() const override { return false; }
    void SetEnabled(bool) override {}
};

}  // namespace TBCore
