/*
 * Checks for a pointer press after the frame's updates and turns one on a selectable control into
 * a single haptic request through Keystone. The switch and the press are tested first, so most
 * frames end before the event system is consulted.
 */
#include "haptics/haptics_auto_button.h"

#include "core/facade/keystone.h"
#include "haptics/haptics_manager.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

ENGINE_REGISTER_TYPE(TBHaptics::Haptics::HapticsAutoButton, "HapticsAutoButton");

namespace TBHaptics::Haptics {

void HapticsAutoButton::LateUpdate() {
    TBCore::Keystone::HapticsAccess* haptics = TBCore::Keystone::Instance().Haptics();
    if (!haptics->GetEnabled()) return;
    if (!engine::Input::GetMouseButtonDown(0)) return;

    engine::EventSystem* events = engine::EventSystem::current();
    // No event system is treated like no selection: no pulse.
    engine::SceneObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected || !selected->GetComponent<engine::Selectable>() || selected->CompareTag(DONT_TRIGGER_HAPTIC_TAG)) return;
    haptics->Trigger(static_cast<int>(HapticsManager::HapticType::SELECTION));  // Trigger also asks for device support
}

}  // namespace TBHaptics::Haptics
