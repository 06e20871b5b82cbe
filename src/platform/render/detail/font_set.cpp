/*
 * Opens SDL_ttf fonts on demand into a table of two families by four styles and hands them out at
 * a requested pixel size. The constructor starts SDL_ttf and opens the main regular face; without
 * that face Main, Slot and For return null. For picks a face for a code point and reports a slot,
 * which Slot later turns back into a face. Each face is one shared TTF_Font that is resized on
 * request, so a returned pointer keeps its size only until that face is asked for at another one.
 */
#include "platform/render/detail/font_set.h"

#include <SDL_ttf.h>

#include "platform/content/content_file.h"
#include "platform/content/detail/content_opener.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {
bool IsFile(const std::string& path) { return !path.empty() && ContentFile::Exists(path); }
}  // namespace

FontSet::FontSet(FontPaths paths) : m_paths(std::move(paths)) {
    if (TTF_Init() != 0) {  // counted: every successful TTF_Init pairs with one TTF_Quit
        Log::Error("Render: SDL_ttf does not start ({}); texts are not drawn", TTF_GetError());
        return;
    }
    m_ttfStarted = true;
    if (!IsFile(m_paths.faces[0])) {
        Log::Error("Render: font file {} is missing (install fonts-dejavu-core); texts are not drawn", m_paths.faces[0]);
        return;
    }
    m_ready = Open(0, REGULAR) != nullptr;
    m_fallbackFound = IsFile(m_paths.fallback);
    if (m_ready && !m_fallbackFound)
        Log::Warning("Render: CJK font file {} is missing (install fonts-wqy-microhei); characters the main font lacks show as boxes",
                     m_paths.fallback.empty() ? "(none given)" : m_paths.fallback);
}

// Fonts are closed before TTF_Quit, since the last quit shuts down the library they depend on.
FontSet::~FontSet() {
    for (auto& family : m_faces)
        for (Face& f : family)
            if (f.font) TTF_CloseFont(f.font);
    if (m_ttfStarted) TTF_Quit();
}

TTF_Font* FontSet::Open(int family, Style style) {
    Face& face = m_faces[family][style];
    // A failed open is remembered too, so a broken file is neither reopened nor logged again for
    // every text.
    if (face.tried) return face.font;
    face.tried = true;
    const std::string& regular = family == 0 ? m_paths.faces[0] : m_paths.fallback;
    // The fallback family has no italic file: ITALIC gives an empty path here, IsFile rejects it,
    // and the regular file is slanted instead.
    std::string own = family == 0 ? m_paths.faces[style] : (style & BOLD) ? m_paths.fallbackBold : std::string();
    const bool real = style == REGULAR || IsFile(own);
    const std::string& path = real ? (style == REGULAR ? regular : own) : regular;
    const int index = family == 1 ? m_paths.fallbackIndex : 0;
    // Through the content opener: on a phone the fonts ship inside the package. The font owns the stream.
    SDL_RWops* stream = detail::OpenContent(path);
    face.font = stream ? TTF_OpenFontIndexRW(stream, 1, 16, index) : nullptr;
    face.size = 16;
    if (!face.font) {
        if (family == 0 && style == REGULAR) Log::Error("Render: font {} does not open ({}); texts are not drawn", path, TTF_GetError());
        else if (family == 1 && style == REGULAR) Log::Warning("Render: CJK font {} does not open ({}); characters the main font lacks show as boxes", path, TTF_GetError());
        return nullptr;
    }
    if (!real) {  // the regular file drawn slanted or emboldened: the face itself is not installed
        int synthetic = ((style & BOLD) ? TTF_STYLE_BOLD : 0) | ((style & ITALIC) ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(face.font, synthetic);
    }
    return face.font;
}

TTF_Font* FontSet::Sized(int family, Style style, int pixelSize) {
    TTF_Font* font = Open(family, style);
    if (!font && style != REGULAR) font = Open(family, REGULAR);
    if (!font) return nullptr;
    // Finds the entry that owns the font. If the styled face did not open, this is the regular
    // entry, and the size must be recorded there or a later request would compare against a stale
    // value.
    Face& face = m_faces[family][font == m_faces[family][style].font ? style : REGULAR];
    if (face.size != pixelSize) {
        TTF_SetFontSize(font, pixelSize);
        face.size = pixelSize;
    }
    return font;
}

TTF_Font* FontSet::Main(Style style, int pixelSize) { return m_ready ? Sized(0, style, pixelSize) : nullptr; }

TTF_Font* FontSet::Slot(int slot, int pixelSize) {
    if (!m_ready || slot < 0 || slot > 7) return nullptr;
    // Undoes the numbering of For: slot 6 is family 6 / 4 = 1 (fallback) and style 6 % 4 = 2
    // (ITALIC).
    return Sized(slot / 4, static_cast<Style>(slot % 4), pixelSize);
}

TTF_Font* FontSet::For(std::uint32_t c, Style style, int pixelSize, int& slot) {
    TTF_Font* main = Main(style, pixelSize);
    slot = style;
    // ASCII stays with the main font without a glyph lookup; the slot set above is already right
    // for each return of main.
    if (!main || c < 0x80 || TTF_GlyphIsProvided32(main, c) || !m_fallbackFound) return main;
    TTF_Font* fallback = Sized(1, style, pixelSize);
    if (!fallback || !TTF_GlyphIsProvided32(fallback, c)) return main;  // the main font's box
    slot = 4 + style;
    return fallback;
}

}  // namespace engine
