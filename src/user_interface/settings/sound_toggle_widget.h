#pragma once
// SoundToggleWidget: one button that switches music and sound effects together; shows m_on while
// both are on and m_off while either is off (the settings pop-up switches sound effects alone), and
// follows changes made elsewhere. A press from the off look switches both on, else both off.
// Content: {"type": "SoundToggleWidget", "m_on": "#soundOn", "m_off": "#soundOff"}
#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBGameplay {

class SoundToggleWidget : public TBCore::BaseBehaviour {
public:
    void OnMusicTooglePressed();  // music flipped, sound effects set to the same value
    void Start() override;        // the look of the current state
    void Update() override;       // the look again when the switches changed elsewhere
    bool showsOn() const { return m_shownOn; }
    static void Reflect(engine::TypeBuilder<SoundToggleWidget>& t);

private:
    void Refresh();
    static bool AllOn();  // music and sound effects both on
    bool m_shownOn = false;
    engine::Ref<engine::SceneObject> m_on;
    engine::Ref<engine::SceneObject> m_off;
};

}  // namespace TBGameplay
