/*
 * Registers the left-to-right layout group, which reflects LayoutGroup's fields and adds none of
 * its own.
 */
#include "platform/ui/horizontal_layout_group.h"

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(HorizontalLayoutGroup, "HorizontalLayoutGroup");

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { t.Base<LayoutGroup>(); }

}  // namespace engine
