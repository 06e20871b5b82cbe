#pragma once
// Rich-text markup of UI labels: <b>, <i>, <color=#rrggbb[aa] or a colour name>, <size=N>, nested.
// A closing tag ends the innermost open tag of its name; tags left open run to the end. A tag that
// is not one of these, or a closing tag with nothing open to close, stays in the text as typed.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct RichTextSpan {
    std::string text;        // UTF-8, markup removed
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    glm::vec4 color{1.0f};   // when hasColor
    float size = 0;          // label units; 0: the label's own size
};

class RichText {
public:
    static std::vector<RichTextSpan> Parse(const std::string& markup);  // spans in order, neighbours with equal style merged
    static std::vector<RichTextSpan> Plain(const std::string& text);    // one span, no markup
    static std::string StripTags(const std::string& markup);            // the text a reader sees
    static bool ParseColor(const std::string& value, glm::vec4& out);   // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a name
};

}  // namespace engine
