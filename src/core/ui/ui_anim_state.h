#pragma once
// UIAnimState: one named state of a UIAnimator, as set in content:
//   {"animationName": "SlideOn", "isPositionRelative": false, "overrideFirstPosition": false}
#include <string>

#include "platform/content/type_registry.h"

namespace TBCore::UI {

struct UIAnimState {
    std::string animationName;           // the animator state's name
    bool isPositionRelative = false;     // the clip animates an offset from where the object stood
    bool overrideFirstPosition = false;  // blend from where the object stood to the animated position
    int animationNameHash = -1;          // -1 until first use, then the state-name hash of animationName

    int NameHash();                      // computes the hash on first use and keeps it
    static void Reflect(engine::TypeBuilder<UIAnimState>& t);
};

}  // namespace TBCore::UI
