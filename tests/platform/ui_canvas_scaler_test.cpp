// CanvasScaler's screen match modes: matching width, height or a blend, and Expand / Shrink,
// which take the smaller / larger of the width and height scales.
#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/ui_canvas.h"

using namespace engine;
using Mode = CanvasScaler::ScreenMatchMode;

namespace {

class CanvasScalerTest : public testsupport::EngineTest {};

TEST_F(CanvasScalerTest, MatchModesPickTheScaleOfTheReference) {
    CanvasScaler* scaler = testsupport::MakeScaledCanvas()->GetComponent<CanvasScaler>();
    ASSERT_EQ(scaler->referenceResolution(), glm::vec2(1080, 1920));
    const struct {
        Mode mode;
        float match;
        glm::vec2 screen;
        float scale;
    } cases[] = {
        {Mode::MatchWidthOrHeight, 0, {540, 960}, 0.5f},
        {Mode::MatchWidthOrHeight, 0, {1920, 1080}, 1920.0f / 1080.0f},  // landscape by width: far too big
        {Mode::MatchWidthOrHeight, 1, {1920, 1080}, 1080.0f / 1920.0f},
        {Mode::MatchWidthOrHeight, 0.5f, {2160, 960}, 1.0f},             // twice as wide, half as tall
        {Mode::Expand, 0, {540, 960}, 0.5f},                              // the reference's own shape: the same
        {Mode::Expand, 0, {1920, 1080}, 1080.0f / 1920.0f},               // landscape: the height decides
        {Mode::Expand, 0, {1080, 2340}, 1.0f},                            // a taller phone: the width decides
        {Mode::Shrink, 0, {1920, 1080}, 1920.0f / 1080.0f},
        {Mode::Shrink, 0, {1080, 2340}, 2340.0f / 1920.0f},
    };
    for (const auto& c : cases) {
        scaler->setScreenMatchMode(c.mode);
        scaler->setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.scale, 1e-4f) << static_cast<int>(c.mode) << " " << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
