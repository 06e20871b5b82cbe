// What the draw list carries for the window's look: the light's shadows (under the quality switch),
// casters, the sky gradient and multisampling; and the switches' value ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/camera.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Holds exactly one camera, one light and one cube per test, so index 0 in the views and meshes is
// always theirs.
class RenderLookTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderSettings::Reset();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->setTag("MainCamera");
        m_camera = cam->AddComponent<Camera>();
        m_light = SceneObject::Create("Sun")->AddComponent<Light>();
        m_cube = SceneObject::Create("Cube")->AddComponent<MeshRenderer>();
    }
    // The settings are global and these tests change them, so they are put back for whichever test
    // runs next.
    void TearDown() override {
        RenderSettings::Reset();
        EngineTest::TearDown();
    }
    static DrawList Build() {
        DrawList frame;
        DrawListBuilder::Build(frame);
        return frame;
    }
    Camera* m_camera = nullptr;
    Light* m_light = nullptr;
    MeshRenderer* m_cube = nullptr;
};

TEST_F(RenderLookTest, ShadowsFollowTheLightAndTheQualitySwitch) {
    EXPECT_EQ(Build().shadows, 0) << "a light casts none unless asked";
    // Soft shadows reach the draw list as the number 2, while 0 means none.
    m_light->setShadows(LightShadows::Soft);
    m_light->setShadowStrength(0.6f);
    DrawList frame = Build();
    EXPECT_EQ(frame.shadows, 2);
    EXPECT_FLOAT_EQ(frame.shadowStrength, 0.6f);
    EXPECT_TRUE(frame.meshes.at(0).castShadows);
    // The cube stays in the mesh list and is still drawn; only its caster flag changes.
    m_cube->setCastShadows(false);
    EXPECT_FALSE(Build().meshes.at(0).castShadows);

    // The global switch wins over the light, which still asks for soft shadows.
    RenderSettings::setShadows(false);
    EXPECT_EQ(Build().shadows, 0);
    // Switched on again first, so the next zero can only come from the missing light.
    RenderSettings::setShadows(true);
    m_light->gameObject()->SetActive(false);
    EXPECT_EQ(Build().shadows, 0) << "no light, no shadows";

    // NaN fails every comparison, so these checks also prove that it is replaced and not stored.
    for (float odd : {-1.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()}) {
        m_light->setShadowStrength(odd);
        EXPECT_GE(m_light->shadowStrength(), 0.0f);
        EXPECT_LE(m_light->shadowStrength(), 1.0f);
    }
}

TEST_F(RenderLookTest, SkyGradientOnlyWithASkyTopColour) {
    m_camera->setBackgroundColor({1, 0.8f, 0.6f, 1});
    // With no sky top set, the background colour fills both ends, so the gradient comes out flat.
    EXPECT_EQ(Build().views.at(0).skyTop, glm::vec4(1, 0.8f, 0.6f, 1)) << "no sky top: one colour";
    m_camera->setSkyTopColor({0.4f, 0.6f, 0.9f, 1});
    DrawList frame = Build();
    EXPECT_EQ(frame.views.at(0).background, glm::vec4(1, 0.8f, 0.6f, 1));
    EXPECT_EQ(frame.views.at(0).skyTop, glm::vec4(0.4f, 0.6f, 0.9f, 1));
}

TEST_F(RenderLookTest, QualitySwitchesKeepToTheirRanges) {
    EXPECT_EQ(Build().antiAliasing, 4);
    // Requests are rounded up to the next of 0, 2, 4 and 8: 3 gives 4 and 6 gives 8. Negative
    // values become 0 and anything larger stops at 8.
    const struct {
        int asked, got;
    } samples[] = {{0, 0}, {-3, 0}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {6, 8}, {64, 8}};
    for (const auto& c : samples) {
        RenderSettings::setAntiAliasing(c.asked);
        EXPECT_EQ(RenderSettings::antiAliasing(), c.got) << c.asked;
    }
    // Sizes are held between 256 and 4096, so 10 is raised and 1 << 20 is cut down.
    RenderSettings::setShadowResolution(10);
    EXPECT_EQ(RenderSettings::shadowResolution(), 256);
    RenderSettings::setShadowResolution(1 << 20);
    EXPECT_EQ(RenderSettings::shadowResolution(), 4096);
    // An infinite distance comes back as 20, while 0.1 is raised to the minimum of 1.
    RenderSettings::setShadowDistance(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(RenderSettings::shadowDistance(), 20.0f);
    RenderSettings::setShadowDistance(0.1f);
    EXPECT_FLOAT_EQ(RenderSettings::shadowDistance(), 1.0f);
}

}  // namespace
