#pragma once
// The scene's answers to the core UI: the information and forced-connection pop-up templates and the canvas.
#include "core/base_behaviour.h"
#include "core/ui/core_ui.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBCore::Interface {

class CoreUIInterface : public BaseBehaviour, public UI::ICoreUIDelegate {
public:
    engine::SceneObject* GetInfoPopUp() override { return m_infoPopUp.get(); }
    engine::SceneObject* GetForceConnectionPopUp() override { return m_forceConnectionPopUp.get(); }
    engine::Canvas* GetCanvas() override;
    static void Reflect(engine::TypeBuilder<CoreUIInterface>& t);

private:
    engine::Ref<engine::SceneObject> m_infoPopUp;
    engine::Ref<engine::SceneObject> m_forceConnectionPopUp;
    engine::Ref<engine::SceneObject> m_canvas;  // the object with the core canvas
};

}  // namespace TBCore::Interface
