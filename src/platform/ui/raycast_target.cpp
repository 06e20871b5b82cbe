/*
 * Registers RaycastTarget as a content type whose fields are those of Graphic.
 */
#include "platform/ui/raycast_target.h"

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(RaycastTarget, "RaycastTarget");

void RaycastTarget::Reflect(TypeBuilder<RaycastTarget>& t) { t.Base<Graphic>(); }

}  // namespace engine
