// Pixels of the window's look under Xvfb: sprites with their tint and nine-slice borders, the
// light's soft shadow on the floor (and none with shadows off).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "front_end_display.h"
#include "platform/front_end/window_system.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class FrontEndLookTest : public testsupport::DisplayTest {
protected:
    void StartWindowed(const std::string& scene) {
        UseChosenGl();
        StartEngine(EngineConfig{.contentDir = testsupport::FixturePath("render"), .headless = false});
        ASSERT_NE(WindowSystem::Get(), nullptr) << "no window opened";
        ExpectChosenGl();
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    }
    void TearDown() override {
        StopEngine();
        WindowSystem::SetWindowOptions(WindowOptions{});
        RenderSettings::Reset();
    }
    // Brightness (r + g + b) of the window pixel showing a world point.
    static int BrightnessAt(const FrameCapture& f, glm::vec3 world) {
        glm::vec3 v = Camera::main()->WorldToViewportPoint(world);
        const std::uint8_t* p = f.At(static_cast<int>(v.x * (f.width - 1)), static_cast<int>(v.y * (f.height - 1)));
        return p[0] + p[1] + p[2];
    }
    FrameCapture Capture() {
        FrameCapture f;
        EXPECT_TRUE(CaptureScreen(f));
        return f;
    }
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

// A cube 1 m above the floor, lit from 60 degrees up: its shadow falls 0.3 to 1.45 m beyond it.
TEST_F(FrontEndLookTest, CubeCastsASoftShadowOnTheFloorUnlessShadowsAreOff) {
    if (RanInChild()) return;
    StartWindowed("Shadow");
    m_engine->RunFrames(2);
    FrameCapture f = Capture();
    const glm::vec3 inShadow{0, 0, 0.9f}, open{3, 0, 0.9f};
    const int shadowed = BrightnessAt(f, inShadow), lit = BrightnessAt(f, open);
    EXPECT_LT(shadowed, lit * 6 / 10) << "the shadow darkens the floor";
    // Across the shadow's far edge the floor brightens over a few pixels, not in one step.
    int between = 0;
    for (float z = 1.2f; z < 1.7f; z += 0.01f) {
        const int b = BrightnessAt(f, {0, 0, z});
        if (b > shadowed + 20 && b < lit - 20) ++between;
    }
    EXPECT_GE(between, 3) << "a soft edge";

    RenderSettings::setShadows(false);
    m_engine->RunFrames(1);
    f = Capture();
    EXPECT_NEAR(BrightnessAt(f, inShadow), BrightnessAt(f, open), 3) << "no shadow with shadows off";
    EXPECT_NEAR(BrightnessAt(f, open), lit, 3);
}

}  // namespace
