/*
 * Turns a text request into lines of positioned pieces and paints them into an RGBA image. Layout
 * does the work shared by Measure and Render: it decodes UTF-8, groups characters into words,
 * splits words too wide for the line, then fills lines greedily and adds up their sizes. Render
 * then blends each piece onto its line's baseline, cutting the image off at a maximum side.
 */
#include "platform/render/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/detail/font_set.h"

namespace engine {

// A run of characters with one font slot, pixel size and colour, measured and drawn as a unit.
// slot % 4 gives the style, and a slot of 4 or more means a family other than the first.
struct TextRasterizer::Piece {
    int slot = 0;        // FontSet slot: family x 4 + style
    int px = 16;
    glm::vec4 color{1.0f};
    std::string text;    // UTF-8
    int width = 0;       // advance in pixels
    int x = 0;           // placed: from the line's left edge
};

struct TextRasterizer::Word {
    std::vector<Piece> glyphs, spaces;
    int glyphWidth = 0, spaceWidth = 0;
    bool lineBreakAfter = false;
};

struct TextRasterizer::Line {
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, height = 0;
};

namespace {

constexpr int kMaxPixelSize = 1024;
constexpr int kMaxImageSide = 8192;  // larger texts are cut off at this many pixels (a texture limit of common GPUs)

// Picks one to four bytes by the size of c: 0x20AC is below 0x10000, so it becomes E2 82 AC.
// Expects a valid code point, which DecodeUtf8 sees to.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int Advance(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Adds code point c to the last piece when it shares its face, size and colour, else starts a piece.
template <class Piece>
void Add(std::vector<Piece>& pieces, int slot, int px, glm::vec4 color, std::uint32_t c) {
    if (pieces.empty() || pieces.back().slot != slot || pieces.back().px != px || pieces.back().color != color) {
        pieces.push_back({});
        pieces.back().slot = slot;
        pieces.back().px = px;
        pieces.back().color = color;
    }
    AppendUtf8(pieces.back().text, c);
}

}  // namespace

TextRasterizer::TextRasterizer(FontPaths paths) : m_fonts(std::make_unique<FontSet>(std::move(paths))) {}
TextRasterizer::~TextRasterizer() = default;
bool TextRasterizer::ready() const { return m_fonts->ready(); }
bool TextRasterizer::hasFallback() const { return m_fonts->hasFallback(); }

// A bad byte becomes U+FFFD and decoding resumes at the very next byte, so C0 80 gives two U+FFFD
// and the text after it survives.
std::vector<std::uint32_t> TextRasterizer::DecodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        std::uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (n & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, values past the Unicode limit and surrogates. Testing ok first
        // keeps an extra of -1 from indexing kMin.
        if (ok && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Characters that may start or end a line without a space beside them; Layout gives each a word of
// its own.
bool TextRasterizer::IsCjk(std::uint32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool TextRasterizer::Layout(const TextRequest& request, std::vector<Line>& lines, int& width, int& height) {
    lines.clear();
    width = height = 0;
    if (!m_fonts->ready() || request.text.empty() || request.pixelSize <= 0) return false;
    const int basePx = std::min(request.pixelSize, kMaxPixelSize);
    const std::vector<RichTextSpan> spans = request.rich ? RichText::Parse(request.text) : RichText::Plain(request.text);

    // Words: glyphs up to the next space, line break or CJK character, with the spaces after them.
    std::vector<Word> words(1);
    auto endWord = [&] { words.emplace_back(); };
    for (const RichTextSpan& span : spans) {
        const int style = ((request.bold || span.bold) ? FontSet::BOLD : 0) | ((request.italic || span.italic) ? FontSet::ITALIC : 0);
        int px = span.size > 0 ? static_cast<int>(std::lround(span.size * request.tagScale)) : basePx;
        px = std::clamp(px, 1, kMaxPixelSize);
        glm::vec4 color = request.color;
        // A tag's colour replaces red, green and blue, but the alphas are multiplied: 0.5 in the
        // tag and 0.5 in the request give 0.25, so fading the request fades tagged text too.
        if (span.hasColor) color = {span.color.r, span.color.g, span.color.b, span.color.a * request.color.a};
        for (std::uint32_t c : DecodeUtf8(span.text)) {
            // Dropping it makes CR LF count as one break.
            if (c == '\r') continue;
            if (c == '\n') {
                // The break is kept on the word before it, even an empty one, so two breaks in a
                // row produce a blank line.
                words.back().lineBreakAfter = true;
                endWord();
                continue;
            }
            if (c == '\t') c = ' ';
            int slot = 0;
            m_fonts->For(c, static_cast<FontSet::Style>(style), px, slot);
            if (c == ' ') {
                Add(words.back().spaces, slot, px, color, c);
                continue;
            }
            const bool cjk = IsCjk(c);
            // A space already seen ends the word, and a CJK character does not join glyphs before
            // it: "ab" followed by two CJK characters gives three words with glyphs.
            if (!words.back().spaces.empty() || (cjk && !words.back().glyphs.empty())) endWord();
            Add(words.back().glyphs, slot, px, color, c);
            if (cjk) endWord();
        }
    }

    // Measure; a word wider than the line is broken into one word per character.
    std::vector<Word> measured;
    measured.reserve(words.size());
    for (Word& w : words) {
        for (Piece& p : w.glyphs) w.glyphWidth += p.width = Advance(m_fonts->Slot(p.slot, p.px), p.text);
        for (Piece& p : w.spaces) w.spaceWidth += p.width = Advance(m_fonts->Slot(p.slot, p.px), p.text);
        // Words that fit stay whole, and so does a single character wider than the line, since it
        // cannot be divided.
        if (request.wrapWidth <= 0 || w.glyphWidth <= request.wrapWidth ||
            (w.glyphs.size() == 1 && DecodeUtf8(w.glyphs[0].text).size() == 1)) {
            measured.push_back(std::move(w));
            continue;
        }
        for (const Piece& p : w.glyphs) {
            for (std::uint32_t c : DecodeUtf8(p.text)) {
                Word one;
                Add(one.glyphs, p.slot, p.px, p.color, c);
                one.glyphWidth = one.glyphs[0].width = Advance(m_fonts->Slot(p.slot, p.px), one.glyphs[0].text);
                measured.push_back(std::move(one));
            }
        }
        // The spaces and the break move to the last character's word, so they still follow the
        // whole word. measured has an entry here because a word without glyphs has width 0 and was
        // kept whole above.
        measured.back().spaces = std::move(w.spaces);
        measured.back().spaceWidth = w.spaceWidth;
        measured.back().lineBreakAfter = w.lineBreakAfter;
    }

    // Lines: greedy, a word goes to the next line when it would pass the wrap width.
    TTF_Font* base = m_fonts->Main(static_cast<FontSet::Style>((request.bold ? 1 : 0) | (request.italic ? 2 : 0)), basePx);
    if (!base) return false;
    const int baseAscent = TTF_FontAscent(base), baseHeight = std::max(TTF_FontLineSkip(base), TTF_FontHeight(base));
    auto newLine = [&] {
        lines.emplace_back();
        lines.back().ascent = baseAscent;
        lines.back().height = baseHeight;
    };
    newLine();
    int x = 0, descent = baseHeight - baseAscent;
    bool anyGlyph = false;
    for (Word& w : measured) {
        // A line without pieces takes the word whatever its width, or a too wide character would
        // leave a blank line before it. With a wrap width of 40 and widths of 20, 5 for the space
        // and 20, x is 25 at the second word; 45 passes 40, so it wraps.
        if (request.wrapWidth > 0 && !lines.back().pieces.empty() && x + w.glyphWidth > request.wrapWidth) {
            newLine();
            x = 0;
            descent = baseHeight - baseAscent;
        }
        Line& line = lines.back();
        for (Piece& p : w.glyphs) {
            TTF_Font* font = m_fonts->Slot(p.slot, p.px);
            // The base font already set the line's minimum. Ascent and descent grow separately
            // because the pieces share a baseline: a base of 15 + 5 and a piece of 18 + 2 give 18
            // + 5 = 23, more than either font's 20.
            if (p.px != basePx || p.slot >= 4) {
                const int ascent = TTF_FontAscent(font);
                line.ascent = std::max(line.ascent, ascent);
                descent = std::max(descent, std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)) - ascent);
                line.height = std::max(line.height, line.ascent + descent);
            }
            p.x = x;
            x += p.width;
            line.pieces.push_back(std::move(p));
            anyGlyph = true;
        }
        // Taken before the spaces are added, so trailing spaces do not widen the line or shift
        // centred and right-aligned text.
        line.width = std::max(line.width, x);
        x += w.spaceWidth;
        if (w.lineBreakAfter) {
            newLine();
            x = 0;
            descent = baseHeight - baseAscent;
        }
    }
    if (lines.size() > 1 && lines.back().pieces.empty()) lines.pop_back();  // nothing after the last break
    for (const Line& l : lines) {
        width = std::max(width, l.width);
        height += l.height;
    }
    return anyGlyph && width > 0 && height > 0;
}

bool TextRasterizer::Measure(const TextRequest& request, int& width, int& height) {
    std::vector<Line> lines;
    return Layout(request, lines, width, height);
}

bool TextRasterizer::Render(const TextRequest& request, TextImage& out) {
    std::vector<Line> lines;
    int width = 0, height = 0;
    out = TextImage{};
    if (!Layout(request, lines, width, height)) return false;
    bool slanted = false;
    for (const Line& line : lines)
        for (const Piece& p : line.pieces) slanted = slanted || (p.slot % 4) & FontSet::ITALIC;
    if (slanted) width += std::max(1, request.pixelSize / 6);  // room for the overhang of slanted last letters
    width = std::min(width, kMaxImageSide);
    height = std::min(height, kMaxImageSide);
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    int top = 0;
    for (const Line& line : lines) {
        // Can be negative when the image was cut off: a 9000 pixel line centred in 8192 starts at
        // -404 and loses both ends.
        const int shift = request.align == 1 ? (width - line.width) / 2 : request.align == 2 ? width - line.width : 0;
        if (top >= height) break;
        for (const Piece& p : line.pieces) {
            if (shift + p.x >= width || shift + p.x + p.width + p.px < 0) continue;  // wholly outside a cut-off image
            TTF_Font* font = m_fonts->Slot(p.slot, p.px);
            // Drawn in white because just the alpha is used, as coverage; the piece's own colour
            // comes in during blending.
            SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
            if (!s) continue;
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                // Lowers a font with a smaller ascent to the line's baseline: 24 for the line and
                // 15 for the font start it 9 pixels down.
                const int ox = shift + p.x, oy = top + line.ascent - TTF_FontAscent(font);
                const float r = p.color.r, g = p.color.g, b = p.color.b, a = std::clamp(p.color.a, 0.0f, 1.0f);
                for (int y = 0; y < argb->h; ++y) {
                    const int dy = oy + y;
                    if (dy < 0 || dy >= height) continue;
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                    for (int xx = 0; xx < argb->w; ++xx) {
                        const int dx = ox + xx;
                        const float sa = static_cast<float>(row[xx] >> 24) / 255.0f * a;
                        // Skipping empty pixels also keeps oa above 0 for the division below.
                        if (dx < 0 || dx >= width || sa <= 0.0f) continue;
                        std::uint8_t* d = &out.rgba[(static_cast<size_t>(dy) * width + dx) * 4];
                        // Straight-alpha "over": overlapping letters (slanted ones) blend instead of cutting each other.
                        const float da = d[3] / 255.0f, oa = sa + da * (1 - sa);
                        const float src[3] = {r, g, b};
                        for (int k = 0; k < 3; ++k) {
                            // Dividing by oa keeps the stored colour unmultiplied: white at 0.5
                            // over black at 0.5 gives oa 0.75 and 0.5 / 0.75 = 0.67, stored as
                            // 170.
                            const float v = (src[k] * sa + d[k] / 255.0f * da * (1 - sa)) / oa;
                            d[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
                        }
                        d[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
                    }
                }
                SDL_UnlockSurface(argb);
                // Without a conversion argb is s itself, which is freed once below.
                if (argb != s) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(s);
        }
        top += line.height;
    }
    return true;
}

}  // namespace engine
