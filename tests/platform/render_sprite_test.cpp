// UI sprites: decoding and borders (SpriteLibrary), and the shapes the draw list gets for sliced,
// aspect-kept and filled sprite images. The render fixture's "ui/frame" is 16 x 16 with a
// 4-pixel border.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/sprite_library.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/ui_canvas.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// Gives each test a 540 x 960 screen, a tagged camera and a scaled canvas. The expected pixels
// below follow from that: the screen centre is (270, 480) and one canvas unit is half a pixel.
class RenderSpriteTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The library is static and outlives a test, so it is emptied before and after each one;
        // otherwise sprites and remembered failures would leak into the next test's error counts.
        SpriteLibrary::Clear();
        StartEngine(testsupport::FixturePath("render"));
        Screen::SetResolution(540, 960);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        m_canvas = testsupport::MakeScaledCanvas()->gameObject();  // half a pixel per unit on this screen
    }
    void TearDown() override {
        EngineTest::TearDown();
        SpriteLibrary::Clear();
    }
    // The sprite name is the path under media without its extension: "ui/frame" is
    // media/ui/frame.png. The rect keeps its default anchors, which the expected numbers show to
    // be centred on the canvas.
    Image* AddImage(glm::vec2 size, const char* sprite) {
        SceneObject* o = SceneObject::Create("Image", m_canvas->transform());
        o->AddComponent<RectTransform>()->setSizeDelta(size);
        Image* image = o->AddComponent<Image>();
        image->setSprite(sprite);
        return image;
    }
    // Returns a reference into the frame, so the caller has to keep the DrawList in a variable
    // while using the shape. After a wrong count, at(0) throws on an empty list instead of reading
    // past its end.
    static const DrawList::Shape& Only(const DrawList& frame) {
        EXPECT_EQ(frame.ui.size(), 1u);
        return frame.ui.at(0).shape;
    }
    DrawList Layout() {
        // Layout is refreshed by hand because no engine frame runs between changing a rect or
        // image and building the list.
        UiSystem::Get()->RefreshLayout();
        DrawList frame;
        DrawListBuilder::Build(frame);
        return frame;
    }
    // Collects the lines the vertices lie on along one axis (0 is x, 1 is y). Rounding to 0.01
    // merges corners that differ by float error, and the set returns them in ascending order, so
    // expected lists must be ascending too.
    static std::vector<float> Distinct(const std::vector<glm::vec2>& points, int axis) {
        std::set<float> seen;
        for (glm::vec2 p : points) seen.insert(std::round(p[axis] * 100.0f) / 100.0f);
        return {seen.begin(), seen.end()};
    }
    SceneObject* m_canvas = nullptr;
};

TEST_F(RenderSpriteTest, LibraryDecodesOnceAndReadsTheBorders) {
    const Sprite* frame = SpriteLibrary::Find("ui/frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 16);
    EXPECT_EQ(frame->height, 16);
    ASSERT_EQ(frame->rgba.size(), 16u * 16u * 4u);
    EXPECT_EQ(frame->rgba[0], 128);                        // the border's grey
    // Four bytes per pixel, row by row: row 8, column 8 starts at (8 * 16 + 8) * 4 = 544.
    EXPECT_EQ(frame->rgba[(8 * 16 + 8) * 4], 255);         // the white middle
    EXPECT_EQ(frame->border, glm::vec4(4, 4, 4, 4));
    EXPECT_EQ(SpriteLibrary::Find("ui/frame"), frame) << "decoded once";

    // Four failing lookups but three names: the second "ui/missing" logs nothing, so failures are
    // remembered as well as sprites.
    LogCapture log;
    EXPECT_EQ(SpriteLibrary::Find("ui/missing"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("ui/missing"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("../render/media/ui/frame"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("/etc/passwd"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "one line per name, however often it is asked for";
}

TEST_F(RenderSpriteTest, LibraryReportsUnreadableImagesAndBadBordersOnOneLineEach) {
    testsupport::TempFolder folder("sprites");
    const std::string& dir = folder.path();
    std::filesystem::create_directories(dir + "/media/ui");
    std::filesystem::copy_file(testsupport::FixturePath("render/media/ui/frame.png"), dir + "/media/ui/frame.png");
    std::filesystem::copy_file(testsupport::FixturePath("render/media/ui/frame.png"), dir + "/media/ui/wide.png");
    std::ofstream(dir + "/media/ui/broken.png") << "not a picture";
    // Both entries are bad in their own way: 40 pixels do not fit a 16-pixel image, and the other
    // has two numbers instead of four. The images themselves are good copies, so only the border
    // is lost.
    std::ofstream(dir + "/media/sprites.json") << R"({"ui/frame": {"border": [4, 4, 40, 4]}, "ui/wide": {"border": [1, 2]}})";
    StartEngine(dir);
    LogCapture log;
    EXPECT_EQ(SpriteLibrary::Find("ui/broken"), nullptr);
    ASSERT_NE(SpriteLibrary::Find("ui/frame"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("ui/frame")->border, glm::vec4(0)) << "a border wider than the image is dropped";
    EXPECT_EQ(SpriteLibrary::Find("ui/wide")->border, glm::vec4(0));
    // One line for the broken image and one for each bad border; asking for "ui/frame" again adds
    // none.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "not a readable PNG"), 1);

    std::ofstream(dir + "/media/sprites.json") << "{ nope";
    // Without this the cached sprite would answer and the damaged border file would not be read.
    SpriteLibrary::Clear();
    EXPECT_NE(SpriteLibrary::Find("ui/frame"), nullptr) << "a damaged border file keeps the images";
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "sprites.json"), 3);
    // The folder goes out of scope at the end of this body, before TearDown, so the engine using
    // it is stopped first.
    StopEngine();
}

// A 4-pixel border is 4 units, 2 screen pixels here, at every size; a rect smaller than both
// borders shrinks them alike and has no middle.
TEST_F(RenderSpriteTest, SlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
    Image* image = AddImage({400, 200}, "ui/frame");
    image->setType(Image::Type::Sliced);
    image->setColor({0, 0, 1, 1});
    const struct {
        glm::vec2 size;
        std::vector<float> xs, ys;  // screen pixels of the slice lines
        // Three by three quads of six corners make 54. Without a middle column two by three quads
        // are left, which makes 36.
        size_t corners;
    } cases[] = {
        {{400, 200}, {170, 172, 368, 370}, {430, 432, 528, 530}, 54},
        {{100, 60}, {245, 247, 293, 295}, {465, 467, 493, 495}, 54},
        {{6, 40}, {268.5f, 270, 271.5f}, {470, 472, 488, 490}, 36},
    };
    for (const auto& c : cases) {
        image->rectTransform()->setSizeDelta(c.size);
        const DrawList frame = Layout();
        const DrawList::Shape& s = Only(frame);
        ASSERT_NE(s.sprite, nullptr);
        EXPECT_EQ(s.color, glm::vec4(0, 0, 1, 1)) << "the tint";
        EXPECT_EQ(s.triangles.size(), c.corners) << c.size.x;
        ASSERT_EQ(s.uvs.size(), s.triangles.size());
        EXPECT_EQ(Distinct(s.triangles, 0), c.xs) << c.size.x;
        EXPECT_EQ(Distinct(s.triangles, 1), c.ys) << c.size.x;
        // 4 / 16 and 12 / 16 of the image. The narrow case has these four values too, since its
        // left column ends at 0.25 and its right one starts at 0.75.
        EXPECT_EQ(Distinct(s.uvs, 0), (std::vector<float>{0, 0.25f, 0.75f, 1})) << "the image's own slice lines";
    }
}

TEST_F(RenderSpriteTest, AspectKeptAndFilledSpritesCropTheirImage) {
    Image* image = AddImage({400, 200}, "ui/frame");
    image->setPreserveAspect(true);
    DrawList frame = Layout();
    // The rect is 200 x 100 pixels, so the square image is limited by the height: 100 pixels wide,
    // 270 - 50 to 270 + 50.
    EXPECT_EQ(Distinct(Only(frame).triangles, 0), (std::vector<float>{220, 320})) << "a square image in a wide rect";
    EXPECT_EQ(Distinct(Only(frame).uvs, 0), (std::vector<float>{0, 1}));

    // Aspect keeping stays on, so the fill cuts the fitted square and not the whole rect: half of
    // 220 to 320 ends at 270.
    image->setType(Image::Type::Filled);
    image->setFillMethod(Image::FillMethod::Horizontal);
    image->setFillAmount(0.5f);
    frame = Layout();
    EXPECT_EQ(Distinct(Only(frame).triangles, 0), (std::vector<float>{220, 270}));
    EXPECT_EQ(Distinct(Only(frame).uvs, 0), (std::vector<float>{0, 0.5f})) << "the left half of the image";

    image->setFillMethod(Image::FillMethod::Radial360);
    frame = Layout();
    for (glm::vec2 uv : Only(frame).uvs) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 0.5f + 1e-6f) << "half a turn clockwise from the bottom keeps the left half";
    }
}

TEST_F(RenderSpriteTest, MissingSpriteDrawsThePlainColour) {
    LogCapture log;
    Image* image = AddImage({400, 200}, "ui/nothing");
    image->setType(Image::Type::Sliced);
    image->setColor({1, 0, 0, 1});
    // The second pass shows that drawing again does not log the missing sprite again.
    for (int frame = 0; frame < 2; ++frame) {
        DrawList list = Layout();
        const DrawList::Shape& s = Only(list);
        EXPECT_EQ(s.sprite, nullptr);
        EXPECT_TRUE(s.uvs.empty());
        // One plain quad: with no image there are no borders to slice, although the type is still
        // Sliced.
        EXPECT_EQ(s.triangles.size(), 6u);
        EXPECT_EQ(s.color, glm::vec4(1, 0, 0, 1));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
