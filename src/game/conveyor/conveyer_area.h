#pragma once
// ConveyerArea: a marker on the region of a diorama that holds its belts; it has no behaviour.
#include "core/base_behaviour.h"

class ConveyerArea : public TBCore::BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<ConveyerArea>& t) { t.Base<TBCore::BaseBehaviour>(); }
};
