#pragma once
// BoxDisabler: marks the trigger (named "BoxDisabler") past which a box stops counting.
#include "core/base_behaviour.h"

class BoxDisabler : public TBCore::BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<BoxDisabler>& t) { t.Base<TBCore::BaseBehaviour>(); }
};
