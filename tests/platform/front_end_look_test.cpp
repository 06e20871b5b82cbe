// Pixels of the window's look under Xvfb: sprites with their tint and nine-slice borders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "front_end_display.h"
#include "platform/front_end/window_system.h"
#include "platform/input/screen.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class FrontEndLookTest : public testsupport::DisplayTest {
protected:
    void StartWindowed(const std::string& scene) {
        EngineConfig config;
        config.contentDir = testsupport::FixturePath("render");
        config.headless = false;
        m_engine = std::make_unique<Engine>(config);
        ASSERT_NE(WindowSystem::Get(), nullptr) << "no window opened";
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    }
    void TearDown() override { m_engine.reset(); }
    FrameCapture Capture() {
        FrameCapture f;
        EXPECT_TRUE(CaptureScreen(f));
        return f;
    }
    std::unique_ptr<Engine> m_engine;
};

// Window pixels per canvas unit: 2 (a 270 x 480 canvas on a 540 x 960 window).
TEST_F(FrontEndLookTest, SlicedSpriteKeepsItsTintedBorderAtTwoSizes) {
    if (RanInChild()) return;
    StartWindowed("Sprites");
    m_engine->RunFrames(2);
    FrameCapture f = Capture();
    ASSERT_EQ(f.width, 540);
    const struct {
        const char* name;
        int left, bottom, width, height;  // window pixels
    } images[] = {{"small", 40, 600, 120, 80}, {"large", 40, 80, 400, 240}};
    for (const auto& im : images) {
        const int row = im.bottom + im.height / 2;
        // The grey border tinted blue is half as bright as the white middle, and 4 units = 8 pixels
        // wide on each side (a stretched border would be a quarter of the width).
        int border = 0, middle = 0, other = 0;
        for (int x = im.left; x < im.left + im.width; ++x) {
            const std::uint8_t* p = f.At(x, row);
            if (p[0] > 10 || p[1] > 10) ++other;
            else if (p[2] >= 110 && p[2] <= 146) ++border;
            else if (p[2] > 146) ++middle;  // the stretched middle blends into the border over a few pixels
        }
        EXPECT_EQ(other, 0) << im.name << ": only blue, the tint";
        EXPECT_NEAR(border, 16, 2) << im.name << ": both borders keep their width";
        EXPECT_NEAR(middle, im.width - 16, 2) << im.name << ": the middle stretches";
        const std::uint8_t* outside = f.At(im.left - 3, row);
        EXPECT_EQ(outside[2], 0) << im.name << ": nothing outside the rect";
        // Along the middle column the top and bottom borders are 8 pixels too.
        int vertical = 0;
        for (int y = im.bottom; y < im.bottom + im.height; ++y) {
            const std::uint8_t* p = f.At(im.left + im.width / 2, y);
            if (p[2] >= 110 && p[2] <= 146) ++vertical;
        }
        EXPECT_NEAR(vertical, 16, 2) << im.name;
        EXPECT_GE(f.At(im.left + im.width / 2, row)[2], 245) << im.name << ": the white middle tinted full blue";
    }
}

}  // namespace
