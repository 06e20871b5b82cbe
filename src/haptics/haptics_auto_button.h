#pragma once
// HapticsAutoButton: the tap feedback. One SELECTION pulse whenever the pointer goes down on a UI
// control (the event system's selected object carries a Selectable), while the haptics switch is
// on. A control tagged DONT_TRIGGER_HAPTIC_TAG gives none. Put one in the first scene.
#include "core/base_behaviour.h"

namespace TBHaptics::Haptics {

class HapticsAutoButton : public TBCore::BaseBehaviour {
public:
    static constexpr const char* DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";

    void LateUpdate() override;  // after the frame's updates, so this frame's press has selected its control
    static void Reflect(engine::TypeBuilder<HapticsAutoButton>& t) { t.Base<TBCore::BaseBehaviour>(); }
};

}  // namespace TBHaptics::Haptics
