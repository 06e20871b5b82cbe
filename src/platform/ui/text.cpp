/*
 * Holds the settings of a text graphic and marks its vertices dirty when a setter changes one,
 * leaving the rebuilding of the geometry to Graphic's side. Setters can therefore be called in any
 * order, several in a row. Reflect exposes the same settings as named content fields.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Text, "Text");

void Text::Reflect(TypeBuilder<Text>& t) {
    RegisterTextAnchorNames();
    RegisterEnumNames(typeid(HorizontalWrapMode), {{"Wrap", 0}, {"Overflow", 1}});
    RegisterEnumNames(typeid(VerticalWrapMode), {{"Truncate", 0}, {"Overflow", 1}});
    RegisterEnumNames(typeid(FontStyle), {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    // The strings are the names content uses, and some differ from their member, such as
    // resizeTextForBestFit for m_bestFit; renaming one breaks content that uses it.
    t.Base<Graphic>()
        .Field("text", &Text::m_text)
        .Field("fontSize", &Text::m_fontSize)
        .Field("fontStyle", &Text::m_fontStyle)
        .Field("alignment", &Text::m_alignment)
        .Field("richText", &Text::m_richText)
        .Field("lineSpacing", &Text::m_lineSpacing, FieldRange::Speed())
        .Field("resizeTextForBestFit", &Text::m_bestFit)
        .Field("resizeTextMinSize", &Text::m_minSize)
        .Field("resizeTextMaxSize", &Text::m_maxSize)
        .Field("horizontalOverflow", &Text::m_horizontalOverflow)
        .Field("verticalOverflow", &Text::m_verticalOverflow);
}

// Dark opaque grey: 50 / 255 is about 0.196 per channel.
Text::Text() { m_color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f}; }

// The stored value is filtered on reading, as the setter and the reflected field store it
// unfiltered.
TextAnchor Text::alignment() const { return ValidTextAnchor(m_alignment); }

void Text::setText(std::string text) {
    // Lets callers set the same string every frame without forcing a rebuild.
    if (text == m_text) return;
    m_text = std::move(text);
    SetVerticesDirty();
}

void Text::setFontSize(int size) {
    // Sizes below 1 become 1, so 0 and -5 both give 1.
    m_fontSize = std::max(size, 1);
    SetVerticesDirty();
}

void Text::setFontStyle(FontStyle s) {
    m_fontStyle = s;
    SetVerticesDirty();
}

void Text::setAlignment(TextAnchor a) {
    m_alignment = a;
    SetVerticesDirty();
}

void Text::setSupportRichText(bool b) {
    m_richText = b;
    SetVerticesDirty();
}

void Text::setLineSpacing(float s) {
    m_lineSpacing = s;
    SetVerticesDirty();
}

void Text::setResizeTextForBestFit(bool b) {
    m_bestFit = b;
    SetVerticesDirty();
}

void Text::setResizeTextMinSize(int size) {
    m_minSize = std::max(size, 1);
    SetVerticesDirty();
}

void Text::setResizeTextMaxSize(int size) {
    m_maxSize = std::max(size, 1);
    SetVerticesDirty();
}

void Text::setHorizontalOverflow(HorizontalWrapMode m) {
    m_horizontalOverflow = m;
    SetVerticesDirty();
}

void Text::setVerticalOverflow(VerticalWrapMode m) {
    m_verticalOverflow = m;
    SetVerticesDirty();
}

}  // namespace engine
