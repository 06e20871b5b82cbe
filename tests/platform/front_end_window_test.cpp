/*
 * Runs the engine with a real window and checks both directions: what it draws, by reading pixels
 * back, and what it receives, by pushing SDL events. A drawing test loads a scene, runs frames and
 * samples a capture, either at fractions of the picture or at logical screen pixels scaled to the
 * window. An event test pushes an event, and the next Step turns it into input, pause or quit,
 * which AppEvents records in order. The window options are global, so they have to be set before
 * the engine starts and are reset after it stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "front_end_display.h"
#include "platform/content/type_registry.h"
#include "platform/front_end/sdl_events.h"
#include "platform/front_end/window_system.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/application.h"
#include "platform/engine/engine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

using namespace engine;

namespace {

class AppEvents : public Behaviour {
public:
    // Static, so the tests can read it without holding the component. One list for all hooks keeps
    // their order, but entries stay until something clears them.
    static inline std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};
ENGINE_REGISTER_TYPE(AppEvents, "TestAppEvents");

struct Rgb {
    int r, g, b;
};

class FrontEndWindowTest : public testsupport::DisplayTest {
protected:
    // The GL flavour goes into the window options before StartEngine opens the window, and is
    // checked once the context exists. An empty scene name loads nothing, for tests that only need
    // the window and its events.
    void StartWindowed(const std::string& scene) {
        UseChosenGl();
        StartEngine(EngineConfig{.contentDir = testsupport::FixturePath("render"), .headless = false});
        ASSERT_NE(WindowSystem::Get(), nullptr) << "no window opened";
        ASSERT_STREQ(RenderSystem::Get()->backend().name(), "gl");
        ExpectChosenGl();
        if (!scene.empty()) ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    }
    // The list is cleared after the engine has stopped, so hooks that run during the stop leave
    // nothing for the next test.
    void TearDown() override {
        StopEngine();
        WindowSystem::SetWindowOptions(WindowOptions{});
        AppEvents::seen.clear();
    }
    FrameCapture Capture() {
        FrameCapture f;
        EXPECT_TRUE(CaptureScreen(f));
        return f;
    }
    // The colour at a point of the game screen given as fractions of its width and height (from the bottom-left).
    static Rgb At(const FrameCapture& f, float fx, float fy) {
        // Scaling by size minus one keeps a fraction of 1 on the last pixel. In a picture 540
        // wide, 0.5 gives column 269.
        const std::uint8_t* p = f.At(static_cast<int>(fx * (f.width - 1)), static_cast<int>(fy * (f.height - 1)));
        return {p[0], p[1], p[2]};
    }
    // The colour at a logical screen pixel (origin bottom-left).
    static Rgb AtLogical(const FrameCapture& f, float x, float y) {
        // One scale serves both axes, which needs the capture and the logical screen to have the
        // same shape. With 540 over 1080 it is 0.5, so logical x 300 reads column 150.
        float s = static_cast<float>(f.width) / static_cast<float>(Screen::width());
        const std::uint8_t* p = f.At(static_cast<int>(x * s), static_cast<int>(y * s));
        return {p[0], p[1], p[2]};
    }
};

bool IsRed(Rgb c) { return c.r > 120 && c.g < 60 && c.b < 60; }
bool IsBlack(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }
// Compared exactly, unlike the other colours, because the cleared background is neither lit nor
// blended.
bool IsBackground(Rgb c) { return c.r == 0xD8 && c.g == 0xD8 && c.b == 0xD8; }
bool IsGreen(Rgb c) { return c.g > 120 && c.r < 40 && c.b < 40; }
bool IsBlue(Rgb c) { return c.b > 180 && c.r < 60 && c.g < 100; }
bool IsDark(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 70; }

// Counts window pixels, not logical ones, and leaves out the far edges. At scale 0.5 a box at
// (140, 360) of 800 x 160 covers columns 70 to 469 and rows 180 to 259.
int CountDark(const FrameCapture& f, const Rect& logical) {
    float s = static_cast<float>(f.width) / static_cast<float>(Screen::width());
    int dark = 0;
    for (int y = static_cast<int>(logical.yMin() * s); y < static_cast<int>(logical.yMax() * s); ++y)
        for (int x = static_cast<int>(logical.xMin() * s); x < static_cast<int>(logical.xMax() * s); ++x) {
            const std::uint8_t* p = f.At(x, y);
            if (IsDark({p[0], p[1], p[2]})) ++dark;
        }
    return dark;
}

TEST_F(FrontEndWindowTest, DrawsTheCubeSceneIntoTheWindow) {
    // In the parent process SetUp has already run this test in a child and taken over its result,
    // so there is no engine here to go on with. Each test of this fixture begins with this check.
    if (RanInChild()) return;
    StartWindowed("Cube");
    m_engine->RunFrames(2);
    FrameCapture f = Capture();
    EXPECT_EQ(f.width, 540);
    EXPECT_EQ(f.height, 960);
    EXPECT_TRUE(IsRed(At(f, 0.5f, 0.5f))) << "the lit red cube fills the centre";
    EXPECT_TRUE(IsBackground(At(f, 0.05f, 0.95f))) << "the camera clears to its background colour";
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    // The viewport point is a fraction of the screen from the bottom-left, which is what At takes.
    glm::vec3 onLine = cam->WorldToViewportPoint({0.5f, 1.5f, 0});
    EXPECT_TRUE(IsGreen(At(f, onLine.x, onLine.y))) << "the line renderer is drawn";
    // Faces turned to the light are brighter than the others: the light takes part.
    Rgb lit = At(f, 0.5f, 0.5f);
    EXPECT_GT(lit.r, 0.4 * 0xE0);
}

// The 3D view with a canvas on top: a full-width bar at the top, a label and a half-filled image.
TEST_F(FrontEndWindowTest, DrawsCanvasesOverTheView) {
    if (RanInChild()) return;
    StartWindowed("Hud");
    m_engine->RunFrames(2);
    FrameCapture f = Capture();
    EXPECT_TRUE(IsRed(At(f, 0.5f, 0.5f))) << "the cube still fills the centre";
    // The outer samples lie close to the edges of the 1080 wide screen, so a bar that stops short
    // of either side fails. Row 1820 is inside the top 200 units, which begin at 1720, and row
    // 1700 is just below them.
    for (float x : {2.0f, 300.0f, 540.0f, 1077.0f}) EXPECT_TRUE(IsBlue(AtLogical(f, x, 1820))) << "top bar at x " << x;
    EXPECT_FALSE(IsBlue(AtLogical(f, 540, 1700))) << "the bar is 200 units tall";

    const Rect labelBox{140, 360, 800, 160};
    int dark = CountDark(f, labelBox);
    EXPECT_GT(dark, 300) << "the label's glyphs";
    EXPECT_EQ(CountDark(f, {140, 10, 800, 100}), 0) << "no dark pixels away from the label";

    // Fill 0.5 of a 600-unit-wide image from the left: 300 units, 150 window pixels.
    int green = 0;
    // The loop steps in logical pixels, two to each window pixel, so 150 green window pixels are
    // counted as 300.
    for (int x = 200; x < 880; ++x) green += IsGreen(AtLogical(f, static_cast<float>(x), 180)) ? 1 : 0;
    EXPECT_NEAR(green, 300, 3);
    // The count alone would also accept a fill from the right; these two samples settle the side.
    EXPECT_TRUE(IsGreen(AtLogical(f, 245, 180)));
    EXPECT_FALSE(IsGreen(AtLogical(f, 835, 180)));

    SceneObject::Find("Label")->SetActive(false);
    m_engine->RunFrames(1);
    EXPECT_EQ(CountDark(Capture(), labelBox), 0) << "the dark pixels were the label";
}

TEST_F(FrontEndWindowTest, CameraRectLeavesBlackBandsAndScreenshotsAreUpright) {
    if (RanInChild()) return;
    StartWindowed("Cube");
    Camera::main()->setRect({0, 0, 1, 0.5f});  // bottom half only
    m_engine->RunFrames(1);
    FrameCapture f = Capture();
    // The samples follow the rect: 0.9 is above it, 0.45 is just inside, and 0.25 is the middle of
    // the lower half, where the cube from the centre of the view now lies.
    EXPECT_TRUE(IsBlack(At(f, 0.5f, 0.9f))) << "outside the camera rect";
    EXPECT_TRUE(IsBackground(At(f, 0.05f, 0.45f))) << "inside it";
    EXPECT_TRUE(IsRed(At(f, 0.5f, 0.25f))) << "the view is squeezed into the rect";

    std::string path = ::testing::TempDir() + "front_end_shot.png";
    // No frame runs between the capture and this call, so both show the same picture and can be
    // compared byte for byte.
    ASSERT_TRUE(WriteScreenshot(path));
    int w = 0, h = 0, n = 0;
    // Asks for four channels whatever the file holds, so each pixel is four bytes like the
    // capture's; n receives the file's own count.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    int mismatched = 0;  // PNG rows run top-down, the capture's bottom-up
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::memcmp(png + (static_cast<size_t>(y) * w + x) * 4, f.At(x, h - 1 - y), 4) != 0) ++mismatched;
    EXPECT_EQ(mismatched, 0);
    EXPECT_TRUE(IsBlack({png[0], png[1], png[2]})) << "PNG row 0 is the top of the screen";
    stbi_image_free(png);
    std::remove(path.c_str());
}

// Where a label's ink lies in a logical rect: the leftmost and rightmost window columns holding
// pixels darker than the white background, and how many of them are red.
struct Ink {
    // A first of -1 means that no ink was found, and width is then 0. Both ends are included, so
    // columns 10 to 19 are 10 wide.
    int first = -1, last = -1, pixels = 0, red = 0;
    int width() const { return first < 0 ? 0 : last - first + 1; }
};

// Pixels with all channels above 200 pass as background, which also drops the faintest edges of
// the glyphs. Red pixels are counted in pixels too, so the ink of other colours is pixels minus
// red.
Ink InkIn(const FrameCapture& f, const Rect& logical) {
    float s = static_cast<float>(f.width) / static_cast<float>(Screen::width());
    Ink ink;
    for (int y = static_cast<int>(logical.yMin() * s); y < static_cast<int>(logical.yMax() * s); ++y)
        for (int x = static_cast<int>(logical.xMin() * s); x < static_cast<int>(logical.xMax() * s); ++x) {
            const std::uint8_t* p = f.At(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) continue;
            ++ink.pixels;
            if (p[0] > 150 && p[1] < 90 && p[2] < 90) ++ink.red;
            // A lower row may reach further left than the rows before it, so every ink pixel is
            // compared.
            if (ink.first < 0 || x < ink.first) ink.first = x;
            ink.last = std::max(ink.last, x);
        }
    return ink;
}

// Labels in the regular and the bold face, with colour and bold tags, and with CJK names.
TEST_F(FrontEndWindowTest, TextsDrawTheirFacesTagsAndCjkCharacters) {
    if (RanInChild()) return;
    StartWindowed("Type");
    m_engine->RunFrames(2);
    FrameCapture f = Capture();
    Ink regular = InkIn(f, {40, 1500, 1000, 160}), bold = InkIn(f, {40, 1200, 1000, 160});
    Ink tagged = InkIn(f, {40, 900, 1000, 160}), names = InkIn(f, {40, 600, 1000, 160});
    EXPECT_GT(regular.width(), 150);
    // Whole-number arithmetic: the bold text has to be more than 5 percent wider than the regular
    // one, so above 210 for 200, and the next check asks for over a quarter more ink.
    EXPECT_GT(bold.width(), regular.width() * 21 / 20) << "the bold face is wider";
    EXPECT_GT(bold.pixels, regular.pixels * 5 / 4) << "and heavier";
    EXPECT_EQ(regular.red, 0);
    EXPECT_GT(tagged.red, 200) << "the colour tag's span is red";
    EXPECT_GT(tagged.pixels - tagged.red, 200) << "the rest keeps the label's colour";
    EXPECT_GT(tagged.width(), regular.width()) << "tags are not drawn as letters, the bold word is wider";
    // Tags drawn as letters would push the width well past that of the bold label.
    EXPECT_LT(tagged.width(), bold.width() * 11 / 10);
    EXPECT_GT(names.pixels, 500) << "CJK characters are drawn";
}

TEST_F(FrontEndWindowTest, ClosingTheWindowRunsQuitHooksOnce) {
    if (RanInChild()) return;
    StartWindowed("");
    SceneObject::Create("Listener")->AddComponent<AppEvents>();
    m_engine->RunFrames(1);
    // The push only queues the event; the Step after it takes it in and runs the quit hooks.
    ASSERT_TRUE(SdlEvents::PushQuit());
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(m_engine->quitRequested());
    EXPECT_EQ(AppEvents::seen, std::vector<std::string>{"quit"});
}

TEST_F(FrontEndWindowTest, FocusLossAndMinimisingPauseAndResume) {
    if (RanInChild()) return;
    StartWindowed("");
    SceneObject::Create("Listener")->AddComponent<AppEvents>();
    m_engine->RunFrames(1);
    // Drops what the first frame may have recorded, so the list starts with the first pushed
    // event.
    AppEvents::seen.clear();
    ASSERT_TRUE(SdlEvents::PushFocus(false));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(m_engine->paused());
    EXPECT_FALSE(Application::isFocused());
    ASSERT_TRUE(SdlEvents::PushFocus(true));
    m_engine->Step(1.0f / 60);
    EXPECT_FALSE(m_engine->paused());
    EXPECT_TRUE(Application::isFocused());
    // Two reasons to pause arrive in one step and must give one "pause"; the two events that undo
    // them must likewise give one "resume".
    ASSERT_TRUE(SdlEvents::PushMinimized(true));
    ASSERT_TRUE(SdlEvents::PushFocus(false));  // minimising also takes the focus
    m_engine->Step(1.0f / 60);
    ASSERT_TRUE(SdlEvents::PushMinimized(false));
    ASSERT_TRUE(SdlEvents::PushFocus(true));
    m_engine->Step(1.0f / 60);
    EXPECT_EQ(AppEvents::seen, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

// A phone may kill a backgrounded application without any quit: going to the background pauses and
// writes the stored settings at once, as does the system's terminate message (which also quits).
TEST_F(FrontEndWindowTest, BackgroundAndTerminateSaveTheStoredSettingsAtOnce) {
    if (RanInChild()) return;
    // Keeps the settings written here out of the usual data folder.
    testsupport::TempDataFolder data("window");
    StartWindowed("");
    SceneObject::Create("Listener")->AddComponent<AppEvents>();
    m_engine->RunFrames(1);
    AppEvents::seen.clear();

    StoredSettings::SetInt("coins", 7);
    // Without a pending change the later check for none would prove nothing; the same goes for the
    // name set before the terminate message.
    ASSERT_TRUE(StoredSettings::HasUnsavedChanges());
    ASSERT_TRUE(SdlEvents::PushLifecycle(AppLifecycle::WillEnterBackground));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(m_engine->paused());
    EXPECT_FALSE(StoredSettings::HasUnsavedChanges());
    ASSERT_TRUE(SdlEvents::PushLifecycle(AppLifecycle::DidEnterForeground));
    m_engine->Step(1.0f / 60);
    EXPECT_FALSE(m_engine->paused());

    StoredSettings::SetString("name", "after");
    ASSERT_TRUE(SdlEvents::PushLifecycle(AppLifecycle::Terminating));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(m_engine->quitRequested());
    EXPECT_FALSE(StoredSettings::HasUnsavedChanges());
    EXPECT_EQ(AppEvents::seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    // TearDown would be too late: the temporary folder ends with the test body, and the engine has
    // to be gone before it.
    StopEngine();
}

TEST_F(FrontEndWindowTest, MouseTouchAndKeysReachInputInLogicalPixels) {
    if (RanInChild()) return;
    StartWindowed("");
    m_engine->RunFrames(1);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    // Window pixel (270, 480) of 540 x 960 from the top-left is logical (541, 959) from the bottom-left (pixel centres).
    ASSERT_TRUE(SdlEvents::PushMouseButton({270, 480}, true));
    ASSERT_TRUE(SdlEvents::PushKey(KeyCode::Space, true));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A window pixel is two logical ones and its centre counts: (270 + 0.5) * 2 = 541 across, and
    // 1920 - (480 + 0.5) * 2 = 959 up, since the window counts from the top.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(541, 959, 0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    ASSERT_TRUE(SdlEvents::PushMouseMotion({0, 0}));
    ASSERT_TRUE(SdlEvents::PushMouseButton({0, 0}, false));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(1, 1919, 0));

    ASSERT_TRUE(SdlEvents::PushFinger(FingerPhase::Down, {0.25f, 0.75f}));
    ASSERT_TRUE(SdlEvents::PushFinger(FingerPhase::Down, {0.9f, 0.9f}, 2));  // a second finger is not the pointer
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger positions are fractions from the top-left: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 =
    // 480. Had the second finger moved the pointer, it would be near (972, 192).
    EXPECT_EQ(Input::mousePosition(), glm::vec3(270, 480, 0));
    ASSERT_TRUE(SdlEvents::PushFinger(FingerPhase::Up, {0.5f, 0.5f}));
    m_engine->Step(1.0f / 60);
    // The first finger alone decides the button: it is released although the second one is still
    // down.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(FrontEndWindowTest, WindowSizeScalesTheGameScreenAndResizingChangesItsShape) {
    if (RanInChild()) return;
    WindowOptions small;
    small.width = 360;
    small.height = 640;
    // Must come before StartWindowed, which changes only the GL flavour in these options and so
    // keeps the size.
    WindowSystem::SetWindowOptions(small);  // as --window 360x640 does
    StartWindowed("Cube");
    m_engine->RunFrames(1);
    EXPECT_EQ(Screen::width(), 1080) << "the game screen keeps the project's size";
    EXPECT_EQ(Screen::height(), 1920);
    FrameCapture f = Capture();
    EXPECT_EQ(f.width, 360);
    EXPECT_EQ(f.height, 640);
    ASSERT_TRUE(SdlEvents::PushMouseButton({0, 639}, true));
    m_engine->Step(1.0f / 60);
    // Window pixel (0, 639) is the bottom-left one; its centre is half a pixel from both edges,
    // and 0.5 * 3 = 1.5.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(1.5f, 1.5f, 0)) << "three logical pixels per window pixel";

    WindowSystem::Get()->window().Resize(480, 640);
    m_engine->RunFrames(2);
    // The logical height stays at 1920, three per window pixel, and the width follows the new
    // shape: 480 * 3 = 1440, which gives the aspect of 0.75.
    EXPECT_EQ(Screen::width(), 1440);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_NEAR(Camera::main()->aspect(), 0.75f, 1e-5f);
    f = Capture();
    EXPECT_EQ(f.width, 480);
    EXPECT_TRUE(IsRed(At(f, 0.5f, 0.5f)));
    EXPECT_TRUE(IsBackground(At(f, 0.02f, 0.6f))) << "the view widens with the window";
}

}  // namespace
