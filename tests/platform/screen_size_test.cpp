// The screen size the camera and the renderer read comes from the input service while an engine
// runs, and falls back to the default size when none does.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/input/screen.h"
#include "platform/runtime/screen_size.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class ScreenSizeTest : public testsupport::EngineTest {};

TEST_F(ScreenSizeTest, FollowsTheInputServiceAndFallsBackWhenTheEngineEnds) {
    const glm::vec2 standard(ScreenSize::kDefaultWidth, ScreenSize::kDefaultHeight);
    EXPECT_EQ(ScreenSize::Pixels(), standard);
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(ScreenSize::Pixels(), glm::vec2(720, 1280));

    StopEngine();  // the input service is gone: no source left behind
    EXPECT_EQ(ScreenSize::Pixels(), standard);
    Screen::SetResolution(640, 480);  // nothing to resize without an engine
    EXPECT_EQ(ScreenSize::Pixels(), standard);

    StartEngine();  // a new engine starts from the project's size again
    EXPECT_EQ(ScreenSize::Pixels(), standard);
    EXPECT_EQ(Screen::width(), ScreenSize::kDefaultWidth);
}

}  // namespace
