/*
 * Supplies the core UI's canvas from a scene object and lists the component's fields for
 * reflection.
 */
#include "core/interface/core_ui_interface.h"

#include "platform/ui/canvas.h"

ENGINE_REGISTER_TYPE(TBCore::Interface::CoreUIInterface, "CoreUIInterface");

namespace TBCore::Interface {

// Null when no canvas object is assigned, so callers must test the result.
engine::Canvas* CoreUIInterface::GetCanvas() { return m_canvas ? m_canvas->GetComponent<engine::Canvas>() : nullptr; }

void CoreUIInterface::Reflect(engine::TypeBuilder<CoreUIInterface>& t) {
    t.Base<BaseBehaviour>()
        .Field("m_infoPopUp", &CoreUIInterface::m_infoPopUp)
        .Field("m_forceConnectionPopUp", &CoreUIInterface::m_forceConnectionPopUp)
        .Field("m_canvas", &CoreUIInterface::m_canvas);
}

}  // namespace TBCore::Interface
