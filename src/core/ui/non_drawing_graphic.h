#pragma once
// NonDrawingGraphic: an invisible UI surface that still catches touches (draws nothing, never redraws).
// Content: {"type": "NonDrawingGraphic"}
#include "platform/ui/raycast_target.h"

namespace TBCore::UI {

class NonDrawingGraphic : public engine::RaycastTarget {
public:
    static void Reflect(engine::TypeBuilder<NonDrawingGraphic>& t);
};

}  // namespace TBCore::UI
