// The text renderer's layout and drawing, without a window: faces, markup, fallback glyphs, wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/render/text_rasterizer.h"
#include "platform/runtime/log.h"

using namespace engine;

namespace {

bool HaveFile(const std::string& p) { return std::filesystem::is_regular_file(p); }

class TextRasterTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so a machine without the font reports
    // skips instead of failures.
    void SetUp() override {
        if (!m_raster.ready()) GTEST_SKIP() << "the main font is not installed";
    }
    // For texts that must draw: a failed render is recorded as a test failure and the image is
    // returned as it is. Tests that expect a refusal call Render themselves.
    TextImage Draw(const std::string& text, int px = 32, bool rich = true) {
        TextRequest r;
        r.text = text;
        r.rich = rich;
        r.pixelSize = px;
        TextImage out;
        EXPECT_TRUE(m_raster.Render(r, out)) << text;
        return out;
    }
    // Columns holding ink (alpha over half).
    static int InkColumns(const TextImage& img) {
        int n = 0;
        for (int x = 0; x < img.width; ++x)
            for (int y = 0; y < img.height; ++y)
                if (img.At(x, y)[3] > 128) {
                    ++n;
                    break;
                }
        return n;
    }
    // Counts pixels with alpha over half. Starting at 3 in steps of 4 visits just the alpha bytes
    // of the RGBA data.
    static int Ink(const TextImage& img) {
        int n = 0;
        for (int i = 3; i < static_cast<int>(img.rgba.size()); i += 4) n += img.rgba[i] > 128;
        return n;
    }
    // Built anew for each test, as googletest makes a new fixture object every time.
    TextRasterizer m_raster;
};

TEST_F(TextRasterTest, BoldIsWiderAndHeavierItalicIsSlantedAndTagsAreNotDrawnAsLetters) {
    TextImage regular = Draw("Belt Drop"), bold = Draw("<b>Belt Drop</b>"), italic = Draw("<i>Belt Drop</i>");
    EXPECT_GT(bold.width, regular.width);
    // At least a quarter more ink is asked for: 1000 pixels in the regular face need more than
    // 1250 in bold. A wider image alone could come from spacing.
    EXPECT_GT(Ink(bold), Ink(regular) * 5 / 4) << "the bold face has thicker strokes";
    EXPECT_EQ(bold.height, regular.height);
    EXPECT_NE(italic.rgba, regular.rgba);

    TextRequest own;
    own.text = "Belt Drop";
    own.pixelSize = 32;
    own.bold = true;
    TextImage styled;
    ASSERT_TRUE(m_raster.Render(own, styled));
    EXPECT_EQ(styled.rgba, bold.rgba) << "the label's bold style and a bold tag draw the same";

    EXPECT_GT(Draw("<b>Belt Drop</b>", 32, false).width, bold.width) << "without rich text the tags are letters";
}

TEST_F(TextRasterTest, ColourAndSizeTagsChangeTheirSpanOnly) {
    // Four equal letters make the two spans equally wide, so the middle of the image is the border
    // between red and white.
    TextImage img = Draw("<color=#FF0000>MM</color>MM");
    int red = 0, white = 0;
    for (int x = 0; x < img.width; ++x)
        for (int y = 0; y < img.height; ++y) {
            const std::uint8_t* p = img.At(x, y);
            // Faint pixels at the glyph edges are left out, as their colour is not a fair test of
            // the span's colour.
            if (p[3] < 200) continue;
            bool isRed = p[0] > 200 && p[1] < 40 && p[2] < 40, isWhite = p[0] > 200 && p[1] > 200 && p[2] > 200;
            (x < img.width / 2 ? red : white) += (x < img.width / 2 ? isRed : isWhite) ? 1 : 0;
            EXPECT_TRUE(isRed || isWhite) << "only the two colours at " << x << "," << y;
        }
    // Each half has to hold ink of its own colour; without this the loop above would also pass on
    // an empty image.
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);

    // The tag doubles the 32-pixel label size for one letter, and the line grows with its tallest
    // part.
    TextImage small = Draw("ab"), big = Draw("a<size=64>b</size>");
    EXPECT_GT(big.height, small.height * 3 / 2);
    EXPECT_GT(big.width, small.width);
    TextRequest scaled;
    scaled.text = "a<size=64>b</size>";
    scaled.rich = true;
    scaled.pixelSize = 32;
    scaled.tagScale = 0.5f;  // a size tag is in label units: 64 at half a pixel each is the label's own 32
    TextImage same;
    ASSERT_TRUE(m_raster.Render(scaled, same));
    EXPECT_EQ(same.rgba, small.rgba);
}

TEST_F(TextRasterTest, LinesWrapAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    const int oneLine = Draw("ab").height;
    struct Case {
        const char* text;
        // Width limit in pixels; 0 means no wrapping, so just the newlines in the text break it.
        int wrap;
        // 0 stands for "three or more", for the row where the exact number depends on the letter
        // widths.
        int lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 0, 1},
        {"aaa bbb ccc", 80, 3},
        {"aaa bbb ccc", 10000, 1},
        {"first\nsecond", 0, 2},
        {"first\n\nthird", 0, 3},
        {"abcdefghijklmnopqrstuvwxyz", 120, 0},  // broken between letters: several lines, none too wide
    };
    for (const Case& c : cases) {
        TextRequest r;
        r.text = c.text;
        r.pixelSize = 32;
        r.wrapWidth = c.wrap;
        TextImage img;
        ASSERT_TRUE(m_raster.Render(r, img)) << c.text;
        // Image height is a whole number of line heights with nothing added between them, so lines
        // can be counted by division. The empty line in "first\n\nthird" counts in full.
        if (c.lines > 0) EXPECT_EQ(img.height, oneLine * c.lines) << c.text << " at " << c.wrap;
        else EXPECT_GE(img.height, oneLine * 3) << c.text;
        // The limit is strict even for a single long word, which has to be broken inside.
        if (c.wrap > 0) EXPECT_LE(img.width, c.wrap) << c.text;
    }
}

TEST_F(TextRasterTest, AlignmentPutsEachLineAtItsSide) {
    // 0 is left, 1 is centre and 2 is right. The long first line sets the image width, which
    // leaves the "x" below it room to move.
    for (int align : {0, 1, 2}) {
        TextRequest r;
        r.text = "wide line here\nx";
        r.pixelSize = 32;
        r.align = align;
        TextImage img;
        ASSERT_TRUE(m_raster.Render(r, img));
        // The range starts inside out, so if no ink is found last stays at -1 and the assertion
        // after the loop catches it.
        int first = img.width, last = -1;  // the ink of the short second line
        // Both lines are equally high, so the lower half of the image holds just the second one.
        for (int y = img.height / 2; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y)[3] > 128) first = std::min(first, x), last = std::max(last, x);
        ASSERT_GE(last, 0);
        const int centre = (first + last) / 2;
        if (align == 0) EXPECT_LT(last, img.width / 4);
        if (align == 1) EXPECT_NEAR(centre, img.width / 2, 3);
        if (align == 2) EXPECT_GT(first, img.width * 3 / 4);
    }
}

TEST_F(TextRasterTest, CharactersTheMainFontLacksComeFromTheCjkFontOneByOne) {
    if (!m_raster.hasFallback()) GTEST_SKIP() << "no CJK font installed";
    // Without a fallback every missing character is the same box; with it the characters differ.
    FontPaths none = FontPaths::Default();
    none.fallback = "/nonexistent/cjk.ttc";
    // Has to exist before the rasterizer below, whose constructor writes the warning. The
    // fixture's own rasterizer was built earlier and is not counted.
    LogCapture log;
    TextRasterizer boxes(none);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "/nonexistent/cjk.ttc"), 1) << "one warning line for the missing file";
    for (const char* pair : {"中文", "あア", "한글"}) {
        std::vector<std::uint32_t> cps = TextRasterizer::DecodeUtf8(pair);
        ASSERT_EQ(cps.size(), 2u);
        // Cutting the string in the middle works because both characters of every pair take three
        // bytes in UTF-8: 6 bytes split into 3 and 3. A pair of unequal lengths would be cut
        // inside a character.
        std::string a(pair, std::string(pair).size() / 2), b(std::string(pair).substr(std::string(pair).size() / 2));
        TextRequest r;
        r.pixelSize = 32;
        TextImage boxA, boxB, glyphA, glyphB;
        r.text = a;
        ASSERT_TRUE(boxes.Render(r, boxA)) << "a missing glyph still draws (a box)";
        ASSERT_TRUE(m_raster.Render(r, glyphA));
        r.text = b;
        ASSERT_TRUE(boxes.Render(r, boxB));
        ASSERT_TRUE(m_raster.Render(r, glyphB));
        EXPECT_EQ(boxA.rgba, boxB.rgba) << pair << ": both boxes";
        EXPECT_NE(glyphA.rgba, glyphB.rgba) << pair << ": two real glyphs";
        // Without this, two different glyphs would not prove that neither of them is the box.
        EXPECT_NE(glyphA.rgba, boxA.rgba) << pair;
    }
    // Latin letters around a CJK name keep the main font: the mixed text is as wide as its parts.
    TextImage latin = Draw("Zoe"), name = Draw("中文"), mixed = Draw("Zoe中文");
    EXPECT_NEAR(mixed.width, latin.width + name.width, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "drawing boxes adds no more warnings";
}

TEST_F(TextRasterTest, BadBytesAndEmptyTextsDoNotBreakTheRenderer) {
    // One sequence of each length from one to four bytes. For C3 A9 the payload bits are 3 and
    // 0x29, and 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(TextRasterizer::DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"),
              (std::vector<std::uint32_t>{'a', 0xE9, 0x4E2D, 0x1F600}));
    // A sequence cut off by the end of the text becomes one replacement character. In the next two
    // cases every rejected byte gets its own, and decoding goes on with the byte after it, so the
    // '!' survives.
    EXPECT_EQ(TextRasterizer::DecodeUtf8("\xC3"), (std::vector<std::uint32_t>{0xFFFD}));
    EXPECT_EQ(TextRasterizer::DecodeUtf8("\xC0\xAF!"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD, '!'})) << "overlong form";
    EXPECT_EQ(TextRasterizer::DecodeUtf8("\xED\xA0\x80"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD, 0xFFFD})) << "surrogate";
    Draw("bad \xFF\xFE bytes");
    TextRequest r;
    TextImage img;
    // False means there is nothing to show, not an error: spaces, empty tags and a lone newline
    // leave no ink.
    for (const char* text : {"", " ", "<b></b>", "\n"}) {
        r.text = text;
        r.rich = true;
        EXPECT_FALSE(m_raster.Render(r, img)) << "nothing to draw for '" << text << "'";
    }
    r.text = "x";
    r.pixelSize = 0;
    EXPECT_FALSE(m_raster.Render(r, img));

    // A hostile label: one endless line and endless half-open tags give a bounded image.
    r.pixelSize = 32;
    // rich is still on from the loop above, so the '<' run goes through the tag parser. The width
    // stops at 8192, and the pixel buffer has to match the cut size.
    r.text = std::string(20000, 'W') + std::string(20000, '<');
    ASSERT_TRUE(m_raster.Render(r, img));
    EXPECT_EQ(img.width, 8192);
    EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
    EXPECT_TRUE(RichText::StripTags(fmt::format("{}b>x", std::string(5000, '<'))) == fmt::format("{}x", std::string(4999, '<')))
        << "only the last '<' opens the tag";
}

// A plain TEST without the fixture, so it also runs where the main font is not installed.
TEST(TextRasterFontsTest, AMissingMainFontDrawsNothingWithOneError) {
    LogCapture log;
    // The error is logged while constructing; the object stays usable and its Render just returns
    // false.
    TextRasterizer raster(FontPaths::ForRegular("/nonexistent/font.ttf"));
    EXPECT_FALSE(raster.ready());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    TextRequest r;
    r.text = "x";
    TextImage img;
    EXPECT_FALSE(raster.Render(r, img));
}

TEST(TextRasterFontsTest, SiblingFacesAreFoundByName) {
    FontPaths p = FontPaths::ForRegular("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(p.faces[1], "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // Index 1 is bold, 2 italic and 3 bold italic. The bold path is expected on every machine, the
    // slanted ones only where the file exists.
    if (HaveFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf")) {
        EXPECT_EQ(p.faces[2], "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf");
        EXPECT_EQ(p.faces[3], "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf");
    }
}

}  // namespace
