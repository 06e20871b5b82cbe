#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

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
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class RenderDrawListTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderSettings::Reset();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
    }
    MeshRenderer* Cube(const char* name, glm::vec3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        return o->AddComponent<MeshRenderer>();
    }
    DrawList Build() {
        DrawList frame;
        DrawListBuilder::Build(frame);
        return frame;
    }
};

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
    EXPECT_EQ(frame.meshes[0].model[3], glm::vec4(0, 0, 5, 1));

    red->setColor({0.5f, 0, 0, 1});  // shared: every renderer using it follows
    tinted->ClearColor();
    frame = Build();
    EXPECT_EQ(frame.meshes[0].color, glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(frame.meshes[1].color, glm::vec4(0.5f, 0, 0, 1));
}

TEST_F(RenderDrawListTest, ViewsLightAndAmbient) {
    SceneObject* second = SceneObject::Create("Overlay camera");
    Camera* overlay = second->AddComponent<Camera>();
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
    EXPECT_EQ(frame.views[0].pixelRect, (Rect{0, 0, 540, 960})) << "lower depth first";
    EXPECT_EQ(frame.views[1].pixelRect, (Rect{0, 0, 1080, 1920}));
    ASSERT_TRUE(frame.hasLight);
    EXPECT_NEAR(frame.lightDirection.y, -1.0f, 1e-5f);
    EXPECT_NEAR(frame.lightColor.g, 0.4f, 1e-6f);
    EXPECT_NEAR(frame.ambient.r, 0.2f, 1e-6f);

    light->setEnabled(false);
    overlay->setRect({2, 2, 1, 1});  // off screen: no view
    frame = Build();
    EXPECT_FALSE(frame.hasLight);
    EXPECT_EQ(frame.views.size(), 1u);
}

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

    line->setWidthCurve(AnimationCurve::Linear(0, 1, 1, 3));
    line->setWidthMultiplier(0.5f);
    frame = Build();
    EXPECT_FLOAT_EQ(frame.lines[0].widths[0], 0.5f);
    EXPECT_FLOAT_EQ(frame.lines[0].widths[2], 1.5f);

    LogCapture log;
    line->SetPosition(7, {0, 0, 0});
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "out of range"), 1);
}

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
