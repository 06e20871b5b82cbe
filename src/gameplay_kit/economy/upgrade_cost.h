#pragma once
// UpgradeCost: how an upgrade's price grows with its level (edited inside an upgrade asset).
//   "m_cost": { "exponential": true, "quadratic": false, "initialValue": 100, "increaseValue": 1.15 }
#include <cstdint>

#include "platform/content/type_registry.h"

namespace TBGameplay {

struct UpgradeCost {
    bool exponential = false;       // tested first
    bool quadratic = false;         // when not exponential
    std::int64_t initialValue = 0;  // the price at level 0
    float increaseValue = 0.0f;     // growth factor (exponential) or step

    static void Reflect(engine::TypeBuilder<UpgradeCost>& t);
};

}  // namespace TBGameplay
