#pragma once
// Text: a label drawn in the rectangle (DejaVu Sans and its bold and oblique faces; CJK characters from
// a CJK font). With rich text, <b>, <i>, <color=...> and <size=...> tags style their spans.
// Best fit lets the renderer shrink the size between resizeTextMinSize and resizeTextMaxSize.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    Text();
    const std::string& text() const { return m_text; }
    void setText(std::string text);
    int fontSize() const { return m_fontSize > 0 ? m_fontSize : 1; }
    void setFontSize(int size);                                  // at least 1
    FontStyle fontStyle() const { return m_fontStyle; }
    void setFontStyle(FontStyle s);
    TextAnchor alignment() const;                                // UpperLeft for a value out of range
    void setAlignment(TextAnchor a);
    bool supportRichText() const { return m_richText; }          // <b>, <i>, <color=...>, <size=...> tags are markup
    void setSupportRichText(bool b);
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float s);
    bool resizeTextForBestFit() const { return m_bestFit; }
    void setResizeTextForBestFit(bool b);
    int resizeTextMinSize() const { return m_minSize > 0 ? m_minSize : 1; }
    void setResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return m_maxSize > 0 ? m_maxSize : 1; }
    void setResizeTextMaxSize(int size);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode m);

    static void Reflect(TypeBuilder<Text>& t);

private:
    std::string m_text;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    float m_lineSpacing = 1.0f;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace engine
