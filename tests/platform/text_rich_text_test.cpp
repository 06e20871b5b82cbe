/*
 * Checks the markup parser by turning short strings into spans and comparing each span's text and
 * style. The style flags are folded into a short letter string so that tables of cases stay
 * readable, while exact colours and sizes are compared separately. Colour values are also parsed
 * on their own, apart from any tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/rich_text.h"

using engine::RichText;
using engine::RichTextSpan;

namespace {

// A span written compactly: its text and a style string of b, i, c (coloured) and s (sized).
struct Expected {
    std::string text;
    std::string style;
};

// Letters are added in the fixed order b, i, c, s, so a table entry must use it too: bold italic
// is "bi" and "ib" would not match. A size of zero or less counts as no size set.
std::string StyleOf(const RichTextSpan& s) {
    std::string out;
    if (s.bold) out += 'b';
    if (s.italic) out += 'i';
    if (s.hasColor) out += 'c';
    if (s.size > 0) out += 's';
    return out;
}

TEST(RichTextTest, TagsNestCloseInnermostAndUnknownOnesStayAsText) {
    struct Case {
        const char* markup;
        std::vector<Expected> spans;
    };
    // Text between tags becomes one span per style. Neighbours with equal style merge, so two bold
    // runs "a" and "b" give a single "ab", and an empty pair of tags gives no span. A tag with an
    // unknown name or a bad value stays in the text together with its closing tag, but the quad
    // tag disappears.
    const Case cases[] = {
        {"plain", {{"plain", ""}}},
        {"a<b>bc</b>d", {{"a", ""}, {"bc", "b"}, {"d", ""}}},
        {"<b><i>x</i>y</b>", {{"x", "bi"}, {"y", "b"}}},
        {"<B>upper</B>", {{"upper", "b"}}},
        {"<color=#FF0000>red</color> <size=40>big</size>", {{"red", "c"}, {" ", ""}, {"big", "s"}}},
        {"<b>open to the end", {{"open to the end", "b"}}},
        {"stray </b> close", {{"stray </b> close", ""}}},
        {"<bold>long names</bold>", {{"<bold>long names</bold>", ""}}},
        {"<size=big>x</size>", {{"<size=big>x</size>", ""}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", ""}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", ""}}},
        {"<<b>x</b>", {{"<", ""}, {"x", "b"}}},
        {"<b></b>", {}},
        {"<quad size=20>icon", {{"icon", ""}}},
        {"<b>a</b><b>b</b>", {{"ab", "b"}}},
    };
    for (const Case& c : cases) {
        std::vector<RichTextSpan> got = RichText::Parse(c.markup);
        // Fatal on a mismatch, since the loop below indexes both lists with the same k.
        ASSERT_EQ(got.size(), c.spans.size()) << c.markup;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].text, c.spans[k].text) << c.markup << " span " << k;
            EXPECT_EQ(StyleOf(got[k]), c.spans[k].style) << c.markup << " span " << k;
        }
    }
}

TEST(RichTextTest, InnerColourAndSizeWinAndClosingRestoresTheOuterOnes) {
    // Gives six spans, r, g, r, s, S, s: each closing tag returns to the enclosing value, and the
    // last outer close is followed by a new tag.
    auto spans = RichText::Parse("<color=red>r<color=#00FF0080>g</color>r</color><size=20>s<size=30>S</size>s</size>");
    ASSERT_EQ(spans.size(), 6u);
    EXPECT_EQ(spans[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(spans[1].color.g, 1.0f, 1e-6);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255 or about 0.502.
    EXPECT_NEAR(spans[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(spans[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(spans[3].size, 20);
    EXPECT_FLOAT_EQ(spans[4].size, 30);
    EXPECT_FLOAT_EQ(spans[5].size, 20);
    EXPECT_EQ(RichText::StripTags("<b>Level</b> <color=#fff>3</color>"), "Level 3");
}

TEST(RichTextTest, ColourValues) {
    struct Case {
        const char* value;
        bool ok;
        glm::vec4 color;
    };
    // Short forms double each digit, so #F80 reads as FF, 88, 00, or 255, 136, 0. Alpha is 1 when
    // the value has no alpha digits. Names match whatever their case.
    const Case cases[] = {
        {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#ff800040", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {"#F80", true, {1, 136 / 255.0f, 0, 1}},
        {"#F808", true, {1, 136 / 255.0f, 0, 136 / 255.0f}},
        {"Yellow", true, {1, 1, 0, 1}},
        {"'white'", false, {}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Starts outside the 0 to 1 range, so a channel left unwritten by a successful parse fails
        // the comparison.
        glm::vec4 got{-1};
        EXPECT_EQ(RichText::ParseColor(c.value, got), c.ok) << c.value;
        // After a refusal only the return value is checked, not what the output holds.
        if (!c.ok) continue;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.color[k], 1e-6) << c.value << " channel " << k;
    }
    EXPECT_EQ(RichText::Parse("<color=\"red\">q</color>")[0].color, glm::vec4(1, 0, 0, 1)) << "a quoted value";
}

}  // namespace
