#pragma once
// HorizontalLayoutGroup: children from left to right (see LayoutGroup).
#include "platform/ui/layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

}  // namespace engine
