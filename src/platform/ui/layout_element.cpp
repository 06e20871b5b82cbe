/*
 * Registers LayoutElement and reflects its layout switch and sizes, so that content can set them;
 * no layout is worked out here.
 */
#include "platform/ui/layout_element.h"

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(LayoutElement, "LayoutElement");

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    // The quoted names are the keys, separate from the member names, so renaming a member leaves
    // them as they are.
    t.Field("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("minWidth", &LayoutElement::m_minWidth, FieldRange::Place())
        .Field("minHeight", &LayoutElement::m_minHeight, FieldRange::Place())
        .Field("preferredWidth", &LayoutElement::m_preferredWidth, FieldRange::Place())
        .Field("preferredHeight", &LayoutElement::m_preferredHeight, FieldRange::Place())
        .Field("flexibleWidth", &LayoutElement::m_flexibleWidth, FieldRange::Place())
        .Field("flexibleHeight", &LayoutElement::m_flexibleHeight, FieldRange::Place());
}

}  // namespace engine
