#pragma once
// MatchBoxCollider: a marker the scenes may carry; it does nothing while the game runs.
#include "core/base_behaviour.h"

namespace TBGameplay {

class MatchBoxCollider : public TBCore::BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<MatchBoxCollider>& t) { t.Base<TBCore::BaseBehaviour>(); }
};

}  // namespace TBGameplay
