/*
 * Passes a behaviour's switching and routines on to the world, which runs the lifecycle hooks and
 * the scheduler.
 */
#include "platform/scene/behaviour.h"

#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/detail/world.h"

namespace engine {

Behaviour::Behaviour() { m_roles |= kRoleBehaviour; }
Behaviour::~Behaviour() = default;

void Behaviour::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The flag is already changed here, because EnableChanged reads it back through IsEnabled. An
    // unattached behaviour only stores it.
    if (gameObject()) World::Get().EnableChanged(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warning("Routine not started: object \"{}\" is inactive", name());
        return {};
    }
    return World::Get().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    // A handle started by another behaviour is ignored.
    if (handle.state() && handle.state()->owner == this) World::Get().routines().Stop(handle.state().get());
}

void Behaviour::StopAllCoroutines() { World::Get().routines().StopAllOf(this); }

}  // namespace engine
