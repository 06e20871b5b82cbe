#pragma once
// VerticalLayoutGroup: children from top to bottom (see LayoutGroup).
#include "platform/ui/layout_group.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace engine
