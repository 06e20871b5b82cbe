#pragma once
// ScenarioManager: a singleton the scenes may carry; it has no behaviour of its own.
#include "core/singleton/mono_singleton.h"

namespace TBGameplay {

class ScenarioManager : public TBCore::MonoSingleton<ScenarioManager> {
public:
    static void Reflect(engine::TypeBuilder<ScenarioManager>& t) { t.Base<TBCore::BaseBehaviour>(); }

protected:
    void Init() override {}
};

}  // namespace TBGameplay
