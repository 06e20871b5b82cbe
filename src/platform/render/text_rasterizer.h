#pragma once
// TextRasterizer: lays a label's text out in lines and draws it into an RGBA image (the GL
// backend's text cache uploads the images).
// Rich-text spans choose the face (bold, italic), colour and size; each character is drawn by the
// main font, or by the fallback font when the main one lacks it. Lines wrap at spaces and between
// CJK characters; a word wider than the line is broken between characters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/font_paths.h"
#include "platform/text/rich_text.h"

namespace engine {

class FontSet;

struct TextRequest {
    std::string text;
    bool rich = false;            // parse markup tags
    bool bold = false, italic = false;  // the label's own style
    int pixelSize = 16;           // the label's size in image pixels
    float tagScale = 1;           // image pixels per unit of a <size=N> tag
    int wrapWidth = 0;            // 0: lines break only at line breaks
    int align = 0;                // lines aligned 0 left, 1 centre, 2 right
    glm::vec4 color{1.0f};        // colour of text no tag colours (white: the draw tints it)
};

struct TextImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // R, G, B, A per pixel, top row first, straight alpha
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class TextRasterizer {
public:
    explicit TextRasterizer(FontPaths paths = FontPaths::Default());
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;
    bool ready() const;                // the main regular face opened
    bool hasFallback() const;          // a fallback family was found
    bool Measure(const TextRequest& request, int& width, int& height);  // false: nothing to draw
    bool Render(const TextRequest& request, TextImage& out);            // false: nothing to draw

    static std::vector<std::uint32_t> DecodeUtf8(const std::string& s);  // invalid bytes read as U+FFFD
    static bool IsCjk(std::uint32_t c);  // ideographs, kana, hangul and their punctuation: a line may break around them

private:
    struct Piece;
    struct Word;
    struct Line;
    bool Layout(const TextRequest& request, std::vector<Line>& lines, int& width, int& height);
    std::unique_ptr<FontSet> m_fonts;
};

}  // namespace engine
