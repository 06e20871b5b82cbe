/*
 * Stores one object's size wishes and flags the UI layout as stale on each write, so a setter
 * moves nothing by itself. LayoutGroup::LayoutNow reads the values back through the getters when
 * it next runs.
 */
#include "platform/ui/layout_element.h"

#include "platform/content/type_registry.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_TYPE(LayoutElement, "LayoutElement");

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("minWidth", &LayoutElement::m_minWidth, FieldRange::Place())
        .Field("minHeight", &LayoutElement::m_minHeight, FieldRange::Place())
        .Field("preferredWidth", &LayoutElement::m_preferredWidth, FieldRange::Place())
        .Field("preferredHeight", &LayoutElement::m_preferredHeight, FieldRange::Place())
        .Field("flexibleWidth", &LayoutElement::m_flexibleWidth, FieldRange::Place())
        .Field("flexibleHeight", &LayoutElement::m_flexibleHeight, FieldRange::Place());
}

// Does not compare with the old value, so writing an equal one still requests a layout. Negatives
// are stored unchanged, because that is how a caller clears a size; LayoutGroup then counts it as
// 0.
template <class T>
void LayoutElement::Set(T& field, T value) {
    field = value;
    UiSystem::MarkLayoutDirty();
}

void LayoutElement::setIgnoreLayout(bool b) { Set(m_ignoreLayout, b); }
void LayoutElement::setMinWidth(float v) { Set(m_minWidth, v); }
void LayoutElement::setMinHeight(float v) { Set(m_minHeight, v); }
void LayoutElement::setPreferredWidth(float v) { Set(m_preferredWidth, v); }
void LayoutElement::setPreferredHeight(float v) { Set(m_preferredHeight, v); }
void LayoutElement::setFlexibleWidth(float v) { Set(m_flexibleWidth, v); }
void LayoutElement::setFlexibleHeight(float v) { Set(m_flexibleHeight, v); }

}  // namespace engine
