#pragma once
// Runs routines for plain objects on a scene object of its own.
#include "core/singleton/mono_singleton.h"
#include "platform/runtime/routine.h"

namespace TBCore {

class CoroutineHelper : public Utils::MonoSingleton<CoroutineHelper> {
public:
    engine::RoutineHandle Run(engine::Routine routine) { return StartCoroutine(std::move(routine)); }
    void Stop(const engine::RoutineHandle& routine) { StopCoroutine(routine); }

protected:
    void Init() override {}
};

}  // namespace TBCore
