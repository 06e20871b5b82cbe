#pragma once
// SoundToggleWidget: one button that switches music and sound effects together; shows m_on while
// music is on and m_off otherwise.
// Content: {"type": "SoundToggleWidget", "m_on": "#soundOn", "m_off": "#soundOff"}
#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBGameplay {

class SoundToggleWidget : public TBCore::BaseBehaviour {
public:
    void OnMusicTooglePressed();  // music flipped, sound effects set to the same value
    void Start() override;        // the look of the current state
    static void Reflect(engine::TypeBuilder<SoundToggleWidget>& t);

private:
    void Refresh();
    engine::Ref<engine::SceneObject> m_on;
    engine::Ref<engine::SceneObject> m_off;
};

}  // namespace TBGameplay
