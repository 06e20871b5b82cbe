#pragma once
// Screen: base of every full-screen view shown by the ScreenManager stack.
// OnBackPressed / OnBlackClicked pop the top view; content binds them to a back button or backdrop:
//   "onClick": [{ "target": "#view", "method": "Screen.OnBackPressed" }]
#include "core/base_behaviour.h"

namespace TBUserInterface {

class Screen : public TBCore::BaseBehaviour {
public:
    virtual void OnBackPressed();  // ScreenManager::Instance()->PopScreen()
    virtual void OnBlackClicked(); // the same, for a dark backdrop

    static void Reflect(engine::TypeBuilder<Screen>& t);
};

}  // namespace TBUserInterface
