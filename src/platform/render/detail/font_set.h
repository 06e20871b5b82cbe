#pragma once
// Private to the text renderer: the fonts texts are drawn with, opened on first use.
// The main family has four faces (regular, bold, italic, bold italic); a face whose file is missing
// is the regular face with a synthetic style. Glyphs the main family lacks come from the fallback
// family (CJK); without it they are drawn by the main font as its missing-glyph box.
#include <cstdint>

#include "platform/render/font_paths.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontSet {
public:
    enum Style { REGULAR = 0, BOLD = 1, ITALIC = 2, BOLD_ITALIC = 3 };

    explicit FontSet(FontPaths paths);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool ready() const { return m_ready; }              // the main regular face opened
    bool hasFallback() const { return m_fallbackFound; }
    // The face that draws code point c in style at pixelSize (size already set); a slot number for grouping.
    TTF_Font* For(std::uint32_t c, Style style, int pixelSize, int& slot);
    TTF_Font* Main(Style style, int pixelSize);         // the main family's face, at pixelSize
    TTF_Font* Slot(int slot, int pixelSize);            // the face of a slot that For gave, at pixelSize

private:
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        bool tried = false;
    };
    TTF_Font* Open(int family, Style style);
    TTF_Font* Sized(int family, Style style, int pixelSize);

    FontPaths m_paths;
    bool m_ttfStarted = false;
    bool m_ready = false;
    bool m_fallbackFound = false;
    Face m_faces[2][4];  // main, fallback
};

}  // namespace engine
