#pragma once
// FontPaths: the font files texts are drawn with: the main family's four faces and the fallback
// family for the characters the main one lacks (CJK).
#include <string>

namespace engine {

struct FontPaths {
    std::string faces[4];          // regular, bold, italic, bold italic
    std::string fallback;          // CJK family, regular face
    std::string fallbackBold;      // its bold face (empty or missing: synthetic bold)
    int fallbackIndex = 0;         // face index inside a collection file

    // $BELTDROP_FONT (else DejaVu Sans) with its sibling faces; $BELTDROP_FONT_CJK, else the first
    // CJK font installed (Noto Sans CJK, WenQuanYi Micro Hei).
    static FontPaths Default();
    static FontPaths ForRegular(const std::string& regular);  // sibling faces named <stem>-Bold.ttf, ...
};

}  // namespace engine
