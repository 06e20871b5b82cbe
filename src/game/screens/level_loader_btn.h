#pragma once
// LevelLoaderBtn: a level button's target; OnBtnDown(n) loads level n of the game manager's list.
//   "onClick": [{ "target": "#button", "method": "LevelLoaderBtn.OnBtnDown", "arg": 2 }]
#include "core/base_behaviour.h"

class LevelLoaderBtn : public TBCore::BaseBehaviour {
public:
    void OnBtnDown(int lvl);
    static void Reflect(engine::TypeBuilder<LevelLoaderBtn>& t);
};
