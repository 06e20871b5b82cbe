/*
 * Makes the touch-catching surface creatable from content, with all its behaviour inherited from
 * engine::RaycastTarget.
 */
#include "core/ui/non_drawing_graphic.h"

#include "platform/content/type_registry.h"

ENGINE_REGISTER_TYPE(TBCore::UI::NonDrawingGraphic, "NonDrawingGraphic");

namespace TBCore::UI {

void NonDrawingGraphic::Reflect(engine::TypeBuilder<NonDrawingGraphic>& t) { t.Base<engine::RaycastTarget>(); }

}  // namespace TBCore::UI
