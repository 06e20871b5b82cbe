/*
 * Registers the type for content, with the reflected fields and methods of LayoutGroup as its
 * base.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(VerticalLayoutGroup, "VerticalLayoutGroup");

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) { t.Base<LayoutGroup>(); }

}  // namespace engine
