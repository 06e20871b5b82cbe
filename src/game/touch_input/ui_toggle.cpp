#include "game/touch_input/ui_toggle.h"

ENGINE_REGISTER_TYPE(UIToggle, "UIToggle");

void UIToggle::Reflect(engine::TypeBuilder<UIToggle>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("uiObjects", &UIToggle::uiObjects).Method("Toggle", &UIToggle::Toggle);
}

void UIToggle::Toggle() {
    // Each object's own flag decides, not whether it shows under its parents.
    for (auto& ref : uiObjects)
        if (engine::SceneObject* o = ref.get()) o->SetActive(!o->activeSelf());
}
