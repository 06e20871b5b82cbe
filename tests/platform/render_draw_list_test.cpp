/*
 * Checks what the draw list builder gathers from a scene: views, meshes, light, lines and canvas
 * items, compared as plain data with no pixel drawn. Each test starts with an engine, reset render
 * settings and one camera, then creates objects and builds a list. A list is a snapshot, so after
 * changing a component a test must build again before it compares. The canvas tests extend the
 * same fixture with a smaller screen and a scaled canvas, and they refresh the UI layout before
 * each build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/content_loader.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/raycast_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/ui_canvas.h"

using namespace engine;

namespace {

class RenderDrawListTest : public testsupport::EngineTest {
protected:
    // The base SetUp comes first because the camera has to be created in a running engine.
    // RenderSettings is set through static functions, so it is reset here to keep one test's
    // ambient light out of the next. The camera keeps its default rect, which covers the whole
    // screen, so every test begins with one view.
    void SetUp() override {
        EngineTest::SetUp();
        RenderSettings::Reset();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
    }
    // The mesh is left at the component's default, which is a cube; a test that wants another
    // shape sets it on the returned renderer.
    MeshRenderer* Cube(const char* name, glm::vec3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        return o->AddComponent<MeshRenderer>();
    }
    // Calls the builder directly instead of running a frame, since a headless engine gathers
    // nothing by itself. The list is new on each call, so nothing carries over from an earlier
    // build.
    DrawList Build() {
        DrawList frame;
        DrawListBuilder::Build(frame);
        return frame;
    }
};

// Six renderers go in and four must come out, in the order Shared, Tinted, Plain, Ghost. Ghost was
// created before Plain, but its alpha of 0.5 moves it behind the opaque meshes, so the indices
// below do not follow creation order.
TEST_F(RenderDrawListTest, GathersOnlyActiveEnabledRenderersWithTheirColours) {
    Material* red = Material::Create({1, 0, 0, 1}, "Red");
    MeshRenderer* shared = Cube("Shared", {0, 0, 5});
    shared->setMaterial(red);
    MeshRenderer* tinted = Cube("Tinted", {1, 0, 5});
    tinted->setMaterial(red);
    tinted->setColor({0, 1, 0, 1});
    MeshRenderer* ghost = Cube("Ghost", {2, 0, 5});
    ghost->setColor({0, 0, 1, 0.5f});
    Cube("Off", {3, 0, 5})->setEnabled(false);
    Cube("Hidden", {4, 0, 5})->gameObject()->SetActive(false);
    MeshRenderer* plain = Cube("Plain", {5, 0, 5});
    plain->setMesh(PrimitiveType::Sphere);

    DrawList frame = Build();
    ASSERT_EQ(frame.meshes.size(), 4u) << "disabled renderers and inactive objects are skipped";
    EXPECT_EQ(frame.meshes[0].color, glm::vec4(1, 0, 0, 1)) << "material colour";
    EXPECT_EQ(frame.meshes[1].color, glm::vec4(0, 1, 0, 1)) << "the renderer's own colour wins over its material";
    EXPECT_EQ(frame.meshes[2].color, glm::vec4(1, 1, 1, 1)) << "no material draws white";
    EXPECT_EQ(frame.meshes[2].type, PrimitiveType::Sphere);
    EXPECT_EQ(frame.meshes[3].color.a, 0.5f) << "blended meshes draw after the opaque ones";
    // The fourth column of a glm matrix holds the translation, so this compares Shared's position.
    EXPECT_EQ(frame.meshes[0].model[3], glm::vec4(0, 0, 5, 1));

    // Tinted has to drop its own colour as well, or it would stay green and not show the
    // material's change.
    red->setColor({0.5f, 0, 0, 1});  // shared: every renderer using it follows
    tinted->ClearColor();
    frame = Build();
    EXPECT_EQ(frame.meshes[0].color, glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(frame.meshes[1].color, glm::vec4(0.5f, 0, 0, 1));
}

TEST_F(RenderDrawListTest, ViewsLightAndAmbient) {
    SceneObject* second = SceneObject::Create("Overlay camera");
    Camera* overlay = second->AddComponent<Camera>();
    // The camera from SetUp has a higher depth, so this one comes first in the list although it
    // was created later.
    overlay->setDepth(-1);
    overlay->setRect({0, 0, 0.5f, 0.5f});
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform()->setEulerAngles({90, 0, 0});  // shining straight down
    Light* light = sun->AddComponent<Light>();
    light->setIntensity(0.5f);
    light->setColor({1, 0.8f, 0.6f, 1});
    RenderSettings::setAmbientLight({0.2f, 0.2f, 0.2f, 1});

    DrawList frame = Build();
    ASSERT_EQ(frame.views.size(), 2u);
    // Half of the 1080 x 1920 screen each way gives 540 x 960.
    EXPECT_EQ(frame.views[0].pixelRect, (Rect{0, 0, 540, 960})) << "lower depth first";
    EXPECT_EQ(frame.views[1].pixelRect, (Rect{0, 0, 1080, 1920}));
    ASSERT_TRUE(frame.hasLight);
    EXPECT_NEAR(frame.lightDirection.y, -1.0f, 1e-5f);
    // Colour and intensity are multiplied before they reach the list: green 0.8 times 0.5 is 0.4.
    EXPECT_NEAR(frame.lightColor.g, 0.4f, 1e-6f);
    EXPECT_NEAR(frame.ambient.r, 0.2f, 1e-6f);

    // Turning off the only light must clear hasLight, and one view remains because the camera from
    // SetUp is untouched.
    light->setEnabled(false);
    overlay->setRect({2, 2, 1, 1});  // off screen: no view
    frame = Build();
    EXPECT_FALSE(frame.hasLight);
    EXPECT_EQ(frame.views.size(), 1u);
}

// Three evenly spaced points put the middle one halfway along the line, so its width and colour
// show the interpolation. The width is 0.2 + (0.6 - 0.2) * 0.5 = 0.4. Red and blue mix to (0.5, 0,
// 0.5, 1), and the renderer colour then halves the alpha.
TEST_F(RenderDrawListTest, LinesInLocalSpaceWidthsAndColours) {
    SceneObject* o = SceneObject::Create("Line");
    o->transform()->setPosition({10, 0, 0});
    LineRenderer* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line->setUseWorldSpace(false);
    line->setStartWidth(0.2f);
    line->setEndWidth(0.6f);
    line->setStartColor({1, 0, 0, 1});
    line->setEndColor({0, 0, 1, 1});
    line->setColor({1, 1, 1, 0.5f});
    LineRenderer* single = SceneObject::Create("Dot")->AddComponent<LineRenderer>();
    single->setPositionCount(1);

    DrawList frame = Build();
    ASSERT_EQ(frame.lines.size(), 1u) << "a line needs two points";
    const DrawList::Line& l = frame.lines[0];
    EXPECT_EQ(l.points[2], glm::vec3(12, 0, 0)) << "local points move with the object";
    EXPECT_FLOAT_EQ(l.widths[1], 0.4f);
    EXPECT_EQ(l.colors[1], glm::vec4(0.5f, 0, 0.5f, 0.5f)) << "gradient times the renderer colour";

    // The curve takes over from the start and end widths set above. It runs from 1 to 3 along the
    // line and the multiplier scales it, so the ends become 1 * 0.5 = 0.5 and 3 * 0.5 = 1.5.
    line->setWidthCurve(AnimationCurve::Linear(0, 1, 1, 3));
    line->setWidthMultiplier(0.5f);
    frame = Build();
    EXPECT_FLOAT_EQ(frame.lines[0].widths[0], 0.5f);
    EXPECT_FLOAT_EQ(frame.lines[0].widths[2], 1.5f);

    LogCapture log;
    // The line has three points, so index 7 must be reported once in the log rather than written.
    line->SetPosition(7, {0, 0, 0});
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "out of range"), 1);
}

TEST_F(RenderDrawListTest, FixtureSceneLoadsRenderComponentsFromContent) {
    // Starts the engine again with the fixture's content folder, so that the scene can be found by
    // name. From here on the expected values come from the content files, not from objects built
    // in code.
    StartEngine(testsupport::FixturePath("render"));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Cube"));
    DrawList frame = Build();
    ASSERT_EQ(frame.views.size(), 1u);
    EXPECT_EQ(frame.views[0].background, glm::vec4(0xD8 / 255.0f, 0xD8 / 255.0f, 0xD8 / 255.0f, 1));
    ASSERT_EQ(frame.meshes.size(), 2u);
    EXPECT_EQ(frame.meshes[0].type, PrimitiveType::Cube);
    EXPECT_NEAR(frame.meshes[0].color.r, 0xE0 / 255.0f, 1e-6f) << "colour from the material asset";
    EXPECT_EQ(frame.meshes[1].type, PrimitiveType::Plane);
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.lines[0].points[1], glm::vec3(1.5f, 1.5f, 0));
    EXPECT_TRUE(frame.hasLight);

    // The capture begins after the scene has loaded, so it holds just what building the bad object
    // logs. Both the unknown mesh and the unknown light type count as errors in ctx, yet the
    // object is still built with its components.
    LogCapture log;
    LoadContext ctx("bad_mesh.json");
    auto o = ContentLoader::BuildObject(nlohmann::json::parse(
        R"({ "name": "X", "components": [ { "type": "MeshRenderer", "mesh": "Cuboid" }, { "type": "Light", "lightType": "Area" } ] })"), ctx);
    EXPECT_EQ(ctx.errorCount(), 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Cuboid"), 1);
    ASSERT_TRUE(o && o->GetComponent<MeshRenderer>());
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->mesh(), PrimitiveType::Cube) << "a bad name keeps the default";
}

// Unlike the other tests, this one runs real frames, with a cube and a camera present, so an empty
// last frame shows that gathering was skipped and not that there was nothing to gather. The
// screenshot call must return false and log a single error that names the headless mode.
TEST_F(RenderDrawListTest, HeadlessRenderingCostsNothingAndScreenshotsSayWhy) {
    Cube("Cube", {0, 0, 5});
    Frames(3);
    RenderSystem* render = RenderSystem::Get();
    ASSERT_NE(render, nullptr);
    EXPECT_FALSE(render->backend().draws());
    EXPECT_EQ(render->framesDrawn(), 0);
    EXPECT_TRUE(render->lastFrame().meshes.empty()) << "nothing is even gathered";
    LogCapture log;
    EXPECT_FALSE(WriteScreenshot("/tmp/never.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("headless"));
}

}  // namespace

namespace {

// Canvases on a 540 x 960 screen under a 1080 x 1920 reference: half a unit per screen pixel.
class RenderCanvasListTest : public RenderDrawListTest {
protected:
    // The base SetUp starts the engine, so it has to run before the resolution is set and the
    // canvas is made.
    void SetUp() override {
        RenderDrawListTest::SetUp();
        Screen::SetResolution(540, 960);
        m_canvas = testsupport::MakeScaledCanvas()->gameObject();
    }
    // A 400 x 200 unit image centred on the screen: (170, 430) .. (370, 530) in screen pixels.
    Image* AddImage(const char* name) {
        SceneObject* o = SceneObject::Create(name, m_canvas->transform());
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->setSizeDelta({400, 200});
        return o->AddComponent<Image>();
    }
    // No frame runs between a test's change and its check, so the layout is refreshed by hand
    // before the list is built from it.
    DrawList Layout() {
        UiSystem::Get()->RefreshLayout();
        return Build();
    }
    // Sums the triangles, three points each, and weights each one's centre by its area to get the
    // centroid of the whole shape. The absolute value makes winding irrelevant. Points (0,0),
    // (4,0), (0,2) give |4 * 2 - 0 * 0| * 0.5 = 4. Overlapping triangles would count twice, so an
    // exact area also shows that they don't overlap. With no area, centroid is left as it was.
    static float Area(const DrawList::Shape& s, glm::vec2* centroid = nullptr) {
        float area = 0;
        glm::vec2 weighted(0);
        for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
            glm::vec2 a = s.triangles[i], b = s.triangles[i + 1], c = s.triangles[i + 2];
            float t = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            area += t;
            weighted += (a + b + c) / 3.0f * t;
        }
        if (centroid && area > 0) *centroid = weighted / area;
        return area;
    }
    SceneObject* m_canvas = nullptr;
};

TEST_F(RenderCanvasListTest, FilledImagesKeepOnlyTheirFilledPart) {
    // Area alone cannot tell a left half from a right half, as both cover 10000 pixels; the
    // centroid shows which part was kept.
    struct Case {
        const char* label;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;          // screen pixels
        glm::vec2 centroid;  // of the drawn shape
    };
    const glm::vec2 c(270, 480);  // the image's centre
    // The full image is 200 x 100 pixels, with y growing upwards. A quarter from the right keeps x
    // from 320 to 370, so the area is 50 * 100 = 5000 and the centroid x is 345. The radial
    // quarter from the top, clockwise, keeps the upper right quadrant: 100 * 50 = 5000, centred on
    // (320, 505).
    const std::vector<Case> cases = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.5f, 10000, {220, 480}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.25f, 5000, {345, 480}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.5f, 10000, {270, 455}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, 10000, {270, 505}},
        {"radial half from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.5f, 10000, {220, 480}},
        {"radial half from the bottom, anticlockwise", Image::FillMethod::Radial360, 0, false, 0.5f, 10000, {320, 480}},
        {"radial quarter from the top, clockwise", Image::FillMethod::Radial360, 2, true, 0.25f, 5000, {320, 505}},
        {"radial full", Image::FillMethod::Radial360, 3, true, 1.0f, 20000, c},
    };
    Image* image = AddImage("Fill");
    image->setColor({0, 1, 0, 1});
    image->setType(Image::Type::Filled);
    // One image serves all the cases, so each pass sets all four fill properties and nothing is
    // left from the case before.
    for (const Case& k : cases) {
        image->setFillMethod(k.method);
        image->setFillOrigin(k.origin);
        image->setFillClockwise(k.clockwise);
        image->setFillAmount(k.amount);
        DrawList frame = Layout();
        ASSERT_EQ(frame.ui.size(), 1u) << k.label;
        glm::vec2 centroid;
        EXPECT_NEAR(Area(frame.ui[0].shape, &centroid), k.area, 1.0f) << k.label;
        EXPECT_NEAR(centroid.x, k.centroid.x, 0.5f) << k.label;
        EXPECT_NEAR(centroid.y, k.centroid.y, 0.5f) << k.label;
        EXPECT_EQ(frame.ui[0].shape.color, glm::vec4(0, 1, 0, 1));
    }
    image->setFillAmount(0);
    EXPECT_TRUE(Layout().ui.empty()) << "an empty fill draws nothing";
    // The fill amount is still 0 here, so the full 20000 pixels can come only from the type
    // change.
    image->setType(Image::Type::Simple);
    EXPECT_NEAR(Area(Layout().ui[0].shape), 20000, 1.0f) << "a simple image ignores its fill";
}

TEST_F(RenderCanvasListTest, TextsScaleWithTheCanvasAndDrawInHierarchyOrder) {
    AddImage("Back")->setColor({1, 1, 1, 1});
    SceneObject* label = SceneObject::Create("Label", m_canvas->transform());
    label->AddComponent<RectTransform>()->setSizeDelta({400, 100});
    Text* text = label->AddComponent<Text>();
    // The tags colour one word and embolden another. They must not alter the label's own bold
    // flag, which follows the font style and stays false below.
    text->setText("<color=#FF0000>Level</color> <b>3</b>");
    text->setFontSize(60);
    text->setAlignment(TextAnchor::LowerRight);
    text->setResizeTextForBestFit(true);
    text->setResizeTextMinSize(20);
    text->setResizeTextMaxSize(80);
    // Created between the label and the hidden image, so that two of the four children must leave
    // no entry in the list.
    SceneObject::Create("Touch area", m_canvas->transform())->AddComponent<RaycastTarget>();
    AddImage("Hidden")->gameObject()->SetActive(false);

    DrawList frame = Layout();
    ASSERT_EQ(frame.ui.size(), 2u) << "raycast-only targets and inactive images draw nothing";
    EXPECT_FALSE(frame.ui[0].isText) << "earlier siblings draw first";
    ASSERT_TRUE(frame.ui[1].isText);
    const DrawList::Text& t = frame.ui[1].text;
    EXPECT_EQ(t.text, "<color=#FF0000>Level</color> <b>3</b>") << "the markup goes to the backend, which draws it";
    EXPECT_TRUE(t.richText);
    EXPECT_FALSE(t.bold);
    EXPECT_FLOAT_EQ(t.unitScale, 0.5f) << "a size tag's units scale with the canvas";
    EXPECT_FLOAT_EQ(t.fontSize, 30) << "60 canvas units at half a pixel each";
    EXPECT_FLOAT_EQ(t.minSize, 10);
    EXPECT_FLOAT_EQ(t.maxSize, 40);
    // 400 x 100 units become 200 x 50 pixels centred on (270, 480), so the lower left corner is
    // (270 - 100, 480 - 25) = (170, 455).
    EXPECT_EQ(t.rect, (Rect{170, 455, 200, 50}));
    EXPECT_EQ(t.align, DrawList::TextAlign::LowerRight);

    text->setSupportRichText(false);
    text->setFontStyle(Text::FontStyle::BoldAndItalic);
    frame = Layout();
    EXPECT_FALSE(frame.ui[1].text.richText) << "without rich text the tags are plain letters";
    EXPECT_TRUE(frame.ui[1].text.bold && frame.ui[1].text.italic) << "the label's own style reaches the backend";
    // Only the alpha is zero while the text itself stays set, so the one remaining entry is the
    // Back image.
    text->setColor({1, 1, 1, 0});
    frame = Layout();
    EXPECT_EQ(frame.ui.size(), 1u) << "a transparent label is skipped";
}

}  // namespace
