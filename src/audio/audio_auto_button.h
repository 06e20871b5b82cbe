#pragma once
// AudioAutoButton: plays the sound list's AutoButton click whenever the pointer goes down on a UI
// control (the event system's selected object carries a Selectable), while sound effects are on.
// A control tagged DONT_TRIGGER_AUTO_SOUND_TAG stays silent. Put one in the first scene.
#include "core/base_behaviour.h"

namespace TBAudio {

class AudioAutoButton : public TBCore::BaseBehaviour {
public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

    void LateUpdate() override;  // after the frame's updates, so this frame's press has selected its control
    static void Reflect(engine::TypeBuilder<AudioAutoButton>& t) { t.Base<TBCore::BaseBehaviour>(); }
};

}  // namespace TBAudio
