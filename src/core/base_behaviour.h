#pragma once
// The in-house base of every scene component of the core library, the kit and the game.
#include "platform/content/type_registry.h"
#include "platform/scene/behaviour.h"

namespace TBCore {

class BaseBehaviour : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BaseBehaviour>& t) { t.Base<engine::Behaviour>(); }
};

}  // namespace TBCore
