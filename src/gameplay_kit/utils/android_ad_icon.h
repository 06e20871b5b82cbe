#pragma once
// AndroidAdIcon: a marker the scenes may carry; it does nothing while the game runs.
#include "core/base_behaviour.h"

class AndroidAdIcon : public TBCore::BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<AndroidAdIcon>& t) { t.Base<TBCore::BaseBehaviour>(); }
};
