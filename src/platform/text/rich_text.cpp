/*
 * Splits label markup into spans of text with one style each. Parse walks the markup and gathers
 * text in a current span while a list of open tags records the nesting. Each tag that ReadOpening
 * or ReadClosing accepts changes that list, closes the current span and starts a new one with the
 * style StyleOf derives from the tags still open. Anything not accepted stays as text.
 */
#include "platform/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// Material is recognised so that its tags vanish from the text, but StyleOf gives it no effect.
enum class Tag { Bold, Italic, Color, Size, Material };

// An entry of the open-tag list; color and size carry meaning only for the tag of that kind.
struct Open {
    Tag tag;
    glm::vec4 color{1.0f};
    float size = 0;
};

// Returns 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A plain decimal number ("40", "12.5"); false for anything else, so a bad size stays as text.
bool ParseSize(const std::string& s, float& out) {
    // The length limit also bounds the value, which stays below 10^12.
    if (s.empty() || s.size() > 12) return false;
    // A scale of 0 means no point seen yet, so a second point matches neither branch and fails.
    // After the point it shrinks tenfold per digit: "12.5" reaches 12, then adds 5 * 0.1.
    double value = 0, scale = 0;
    for (char c : s) {
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            if (scale > 0) value += (c - '0') * (scale *= 0.1);
            else value = value * 10 + (c - '0');
        } else {
            return false;
        }
    }
    // Zero is refused because a span size of 0 means the label's own size.
    if (value <= 0) return false;
    out = static_cast<float>(value);
    return true;
}

// rgb is packed as 0xRRGGBB; ParseColor gives named colours full alpha.
struct Named {
    const char* name;
    unsigned rgb;
};
// Names must be lower case, since ParseColor lowers its input before comparing.
constexpr Named kNames[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000}, {"blue", 0x0000ff},     {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},  {"orange", 0xffa500}, {"purple", 0x800080},   {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff}, {"yellow", 0xffff00},
};

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// UTF-8 bytes give where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Ignores the text, and compares colours only when both spans have one.
bool SameStyle(const RichTextSpan& a, const RichTextSpan& b) {
    return a.bold == b.bold && a.italic == b.italic && a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.size == b.size;
}

// The style that the open tags give, innermost last.
RichTextSpan StyleOf(const std::vector<Open>& open) {
    // Rebuilt from the whole list, so an inner tag overrides an outer one and closing it brings
    // the outer value back: in <size=20><size=30> the size is 30, and 20 again after one </size>.
    RichTextSpan s;
    for (const Open& o : open) {
        switch (o.tag) {
            case Tag::Bold: s.bold = true; break;
            case Tag::Italic: s.italic = true; break;
            case Tag::Color: s.hasColor = true; s.color = o.color; break;
            case Tag::Size: s.size = o.size; break;
            case Tag::Material: break;
        }
    }
    return s;
}

// The tag spelled by body (what stands between "<" and ">"); false when it is not markup.
bool ReadOpening(const std::string& body, Open& out) {
    std::string name = body, value;
    bool hasValue = false;
    if (size_t eq = body.find('='); eq != std::string::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        hasValue = true;
        // Strips one matching pair of quotes. The length test keeps a single quote character from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    name = Lower(name);
    // The form must fit the tag: "b=1" and "color" without a value are not markup.
    if (name == "b" && !hasValue) out.tag = Tag::Bold;
    else if (name == "i" && !hasValue) out.tag = Tag::Italic;
    else if (name == "color" && hasValue && RichText::ParseColor(value, out.color)) out.tag = Tag::Color;
    else if (name == "size" && hasValue && ParseSize(value, out.size)) out.tag = Tag::Size;
    else if (name == "material" && hasValue) out.tag = Tag::Material;
    else return false;
    return true;
}

// The whole body must be the name, in either case; on false, out is left unset.
bool ReadClosing(const std::string& body, Tag& out) {
    std::string name = Lower(body);
    if (name == "b") out = Tag::Bold;
    else if (name == "i") out = Tag::Italic;
    else if (name == "color") out = Tag::Color;
    else if (name == "size") out = Tag::Size;
    else if (name == "material") out = Tag::Material;
    else return false;
    return true;
}

}  // namespace

// out is written only on success. An empty value matches no name and gives false.
bool RichText::ParseColor(const std::string& value, glm::vec4& out) {
    if (!value.empty() && value[0] == '#') {
        const size_t n = value.size() - 1;
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        // Hex digits per channel: the short forms use one, the long forms two.
        const size_t per = (n == 3 || n == 4) ? 1 : 2;
        // Alpha stays 1 when only three channels are given.
        float channel[4] = {1, 1, 1, 1};
        for (size_t c = 0; c < n / per; ++c) {
            int v = 0;
            for (size_t k = 0; k < per; ++k) {
                int d = HexDigit(value[1 + c * per + k]);
                if (d < 0) return false;
                v = v * 16 + d;
            }
            // A single digit is doubled by * 17: f becomes 15 * 17 = 255 and 8 becomes 136 (0x88),
            // so "#f80" equals "#ff8800".
            channel[c] = per == 1 ? static_cast<float>(v * 17) / 255.0f : static_cast<float>(v) / 255.0f;
        }
        out = {channel[0], channel[1], channel[2], channel[3]};
        return true;
    }
    const std::string name = Lower(value);
    for (const Named& c : kNames) {
        if (name == c.name) {
            out = {((c.rgb >> 16) & 0xff) / 255.0f, ((c.rgb >> 8) & 0xff) / 255.0f, (c.rgb & 0xff) / 255.0f, 1.0f};
            return true;
        }
    }
    return false;
}

std::vector<RichTextSpan> RichText::Parse(const std::string& markup) {
    std::vector<RichTextSpan> spans;
    std::vector<Open> open;
    RichTextSpan current;
    // Moves the gathered text into the result, joining it to the last span if the style is the
    // same: "a<b></b>b" gives one span "ab". Empty text adds nothing, so no span is ever empty.
    auto flush = [&] {
        if (current.text.empty()) return;
        if (!spans.empty() && SameStyle(spans.back(), current)) spans.back().text += current.text;
        else spans.push_back(current);
        current.text.clear();
    };
    size_t close = 0;  // the first '>' at or after the current '<' (npos: none left), found once per '>'
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '<') {
            // Searches again only once the walk has passed the last '>' found; npos is kept, as no
            // later search could find one.
            if (close != std::string::npos && close <= i) close = markup.find('>', i + 1);
            // A tag has no '<' inside it; this scan stops at the next '<', so the whole walk stays linear.
            const bool inner = close != std::string::npos &&
                               std::find(markup.begin() + static_cast<std::ptrdiff_t>(i) + 1, markup.begin() + static_cast<std::ptrdiff_t>(close), '<') !=
                                   markup.begin() + static_cast<std::ptrdiff_t>(close);
            if (close != std::string::npos && !inner) {
                std::string body = markup.substr(i + 1, close - i - 1);
                bool taken = false;
                if (!body.empty() && body[0] == '/') {
                    Tag tag;
                    if (ReadClosing(body.substr(1), tag)) {
                        // Searches from the innermost tag and removes the match even from the
                        // middle, so tags may overlap: after "<b><i>x</b>" italic stays on.
                        for (size_t k = open.size(); k-- > 0;) {
                            if (open[k].tag != tag) continue;
                            open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                            taken = true;
                            break;
                        }
                    }
                } else if (Lower(body.substr(0, 5)) == "quad " || Lower(body) == "quad") {
                    taken = true;  // an inline image: nothing to draw in its place
                } else {
                    Open tag;
                    if (ReadOpening(body, tag)) {
                        open.push_back(tag);
                        taken = true;
                    }
                }
                if (taken) {
                    // Must run before current is replaced, as the gathered text belongs to the
                    // style before this tag.
                    flush();
                    RichTextSpan style = StyleOf(open);
                    style.text.clear();
                    current = std::move(style);
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        // For a '<' that opens no accepted tag only this one character is added; the rest follows
        // through the normal walk.
        current.text += markup[i];
    }
    // Stores the text after the last tag, with whatever tags are still open.
    flush();
    return spans;
}

// An empty text gives no spans, as Parse does.
std::vector<RichTextSpan> RichText::Plain(const std::string& text) {
    if (text.empty()) return {};
    RichTextSpan span;
    span.text = text;
    return {span};
}

// Uses Parse, so what is removed here is exactly what Parse accepts as markup.
std::string RichText::StripTags(const std::string& markup) {
    std::string out;
    for (const RichTextSpan& s : Parse(markup)) out += s.text;
    return out;
}

}  // namespace engine
