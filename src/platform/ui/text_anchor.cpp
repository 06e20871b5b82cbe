/*
 * Ties the nine anchors to their content names and the numbers 0 to 8, and turns any other number,
 * such as 9 or -1, into UpperLeft.
 */
#include "platform/ui/text_anchor.h"

#include "platform/content/field_codec.h"

namespace engine {

void RegisterTextAnchorNames() {
    RegisterEnumNames(typeid(TextAnchor), {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                                           {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
}

TextAnchor ValidTextAnchor(TextAnchor a) {
    int i = static_cast<int>(a);
    return i >= 0 && i <= 8 ? a : TextAnchor::UpperLeft;
}

}  // namespace engine
