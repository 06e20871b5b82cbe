#pragma once
// UpgradeValue: how an upgrade's benefit grows with its level (edited inside an upgrade asset).
//   "m_value": { "exponential": false, "quadratic": false, "initialValue": 10, "increaseValue": 5 }
#include "platform/content/type_registry.h"

namespace TBGameplay {

struct UpgradeValue {
    bool exponential = false;    // tested first
    bool quadratic = false;      // when not exponential
    float initialValue = 0.0f;   // the benefit at level 0
    float increaseValue = 0.0f;  // growth factor (exponential) or step

    static void Reflect(engine::TypeBuilder<UpgradeValue>& t);
};

}  // namespace TBGameplay
