/*
 * Tests a camera's projection by sending points from world to viewport and screen space and back,
 * and by casting rays, against values worked out from its transform, field of view and the screen
 * size. Other tests cover the pixel rect that follows from the viewport rect, the choice of the
 * main camera, and loading a camera from JSON. The tests make their cameras in the scene and query
 * them directly, without building a draw list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/content/content_loader.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class RenderCameraTest : public testsupport::EngineTest {
protected:
    // The tag is what lets Camera::main() pick the camera, so passing false gives one that exists
    // but can't be main. The scene object holds the component; destroy the object to remove it.
    Camera* MakeCamera(const std::string& name = "Cam", bool main = true) {
        SceneObject* o = SceneObject::Create(name);
        if (main) o->setTag("MainCamera");
        return o->AddComponent<Camera>();
    }
};

// Compares axis by axis, so eps bounds each component and not the distance. The checks don't stop
// the test, so one call can report all three axes.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(RenderCameraTest, WorldViewportWorldRoundTripForPerspectiveAndOrthographic) {
    struct Setup {
        const char* label;
        glm::vec3 position, euler;
        bool ortho;
        Rect rect;
    };
    const std::vector<Setup> setups = {
        {"perspective at origin", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {"perspective turned and tilted", {3, 6, -10}, {25, -40, 10}, false, {0, 0, 1, 1}},
        {"perspective letterboxed", {0, 2, -8}, {10, 0, 0}, false, {0, 0.1f, 1, 0.8f}},
        {"orthographic turned", {-2, 5, -3}, {30, 60, 0}, true, {0.05f, 0, 0.9f, 1}},
    };
    // Camera-local points with positive z, so they stay in front of the camera whatever its
    // position and rotation.
    const std::vector<glm::vec3> points = {{0, 0, 5}, {1.5f, -2, 12}, {-4, 3, 30}, {0.2f, 0.1f, 0.5f}};
    for (const Setup& s : setups) {
        Camera* cam = MakeCamera(s.label);
        cam->transform()->setPosition(s.position);
        cam->transform()->setEulerAngles(s.euler);
        cam->setOrthographic(s.ortho);
        cam->setRect(s.rect);
        for (glm::vec3 local : points) {
            glm::vec3 world = cam->transform()->TransformPoint(local);  // in front of the camera
            glm::vec3 vp = cam->WorldToViewportPoint(world);
            EXPECT_NEAR(vp.z, local.z, 1e-3f) << s.label << ": viewport z is the distance in front";
            // The z returned by the forward conversion is needed here: x and y alone name a whole
            // line of world points, and the depth picks one.
            ExpectNear(cam->ViewportToWorldPoint(vp), world, 2e-3f, std::string(s.label) + " viewport");
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, 2e-3f, std::string(s.label) + " screen");
        }
        // Removed at once, so that the next setup starts without this camera in the scene.
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderCameraTest, ProjectionFollowsTheLeftHandedYUpWorld) {
    Screen::SetResolution(1080, 1920);
    Camera* cam = MakeCamera();
    cam->setFieldOfView(60);
    const float d = 10;
    // The field of view is vertical, so half of 60 degrees gives top = 10 * tan(30) = 5.77. The
    // width follows from the aspect: 5.77 * 1080 / 1920 = 3.25.
    const float top = d * std::tan(glm::radians(30.0f));
    const float right = top * 1080.0f / 1920.0f;
    ExpectNear(cam->WorldToViewportPoint({0, 0, d}), {0.5f, 0.5f, d}, 1e-5f, "straight ahead is the centre");
    ExpectNear(cam->WorldToViewportPoint({0, top, d}), {0.5f, 1.0f, d}, 1e-5f, "top edge of the view");
    ExpectNear(cam->WorldToViewportPoint({right, 0, d}), {1.0f, 0.5f, d}, 1e-5f, "+X is the right edge");
    // Only x and y are scaled to pixels; z stays a distance in world units.
    ExpectNear(cam->WorldToScreenPoint({-right, -top, d}), {0, 0, d}, 1e-3f, "screen origin is bottom-left");
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -d}).z, 0) << "behind the camera has negative depth";

    cam->transform()->setEulerAngles({0, 90, 0});  // now looking along +X
    ExpectNear(cam->WorldToViewportPoint({d, 0, 0}), {0.5f, 0.5f, d}, 1e-4f, "yawed camera looks along +X");

    cam->setOrthographic(true);
    cam->setOrthographicSize(4);
    // The camera is still yawed, so world x = 7 is the depth. With a half height of 4, y = 4 maps
    // to 0.5 + 4 / 8 = 1 at whatever depth.
    ExpectNear(cam->WorldToViewportPoint({7, 4, 0}), {0.5f, 1.0f, 7}, 1e-4f, "orthographic size is half the height");
}

TEST_F(RenderCameraTest, RaysStartOnTheNearPlaneAndPassThroughTheProjectedPoint) {
    Camera* cam = MakeCamera();
    cam->transform()->setPosition({1, 4, -6});
    cam->transform()->setEulerAngles({20, 15, 0});
    const glm::vec3 target(2, 1, 7);
    for (bool ortho : {false, true}) {
        cam->setOrthographic(ortho);
        Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
        // The dot product finds how far along the ray the target lies. Subtracting that stretch
        // leaves the sideways miss, which must be zero, and a positive value means the target is
        // ahead of the origin.
        glm::vec3 toTarget = target - ray.origin;
        float along = glm::dot(toTarget, ray.direction);
        EXPECT_GT(along, 0) << "ortho=" << ortho;
        EXPECT_NEAR(glm::length(toTarget - ray.direction * along), 0.0f, 1e-3f) << "ortho=" << ortho;
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Depth is measured along the camera's forward axis, not along the ray. For a slanted
        // perspective ray the origin is therefore further from the camera than nearClipPlane.
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane(), 1e-4f) << "ortho=" << ortho;
    }
    // The loop leaves the camera orthographic, so this checks the centre ray in that mode.
    Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, cam->transform()->forward(), 1e-5f, "centre ray looks forward");
}

// A camera fitting code letterboxes a camera by its viewport rect: the pixel rect and the aspect follow.
TEST_F(RenderCameraTest, ViewportRectBandsForTwoScreenShapes) {
    struct Case {
        int width, height;
        Rect rect;
        Rect pixels;
    };
    // 0.4615 / 0.5610 gives a = 0.823, so the picture is 1925.2 of 2340 pixels high, with bands of
    // about 207.4 above and below.
    const float a = (1080.0f / 2340.0f) / 0.56097174f;         // taller than the target: bands above and below
    // 0.75 / 0.5610 gives b = 1.337, so the picture is 1440 / b = 1077.1 pixels wide, with bands
    // of about 181.5 at the sides.
    const float b = (1440.0f / 1920.0f) / 0.56097174f;         // wider: bands left and right
    // In the last case x runs from -270 to 810 and y from 960 to 2880; cutting both to the screen
    // leaves 810 x 960 pixels.
    const std::vector<Case> cases = {
        {1080, 2340, {0, (1 - a) * 0.5f, 1, a}, {0, (1 - a) * 0.5f * 2340, 1080, a * 2340}},
        {1440, 1920, {(1 - 1 / b) * 0.5f, 0, 1 / b, 1}, {(1 - 1 / b) * 0.5f * 1440, 0, 1440 / b, 1920}},
        {1080, 1920, {-0.25f, 0.5f, 1, 1}, {0, 960, 810, 960}},  // clipped to the screen
    };
    Camera* cam = MakeCamera();
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        cam->setRect(c.rect);
        Rect p = cam->pixelRect();
        EXPECT_NEAR(p.x, c.pixels.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(p.y, c.pixels.y, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(p.width, c.pixels.width, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(p.height, c.pixels.height, 0.01f) << c.width << "x" << c.height;
        // The aspect comes from the rect after clipping: 810 / 960 = 0.844 in the last case, not
        // the 0.5625 of the whole screen.
        EXPECT_NEAR(cam->aspect(), c.pixels.width / c.pixels.height, 1e-4f);
        EXPECT_EQ(cam->pixelWidth(), static_cast<int>(std::lround(c.pixels.width)));
        // The viewport corners land on the band edges.
        glm::vec3 corner = cam->ViewportToScreenPoint({1, 1, 0});
        EXPECT_NEAR(corner.x, c.pixels.xMax(), 0.01f);
        EXPECT_NEAR(corner.y, c.pixels.yMax(), 0.01f);
    }
}

TEST_F(RenderCameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* side = MakeCamera("Side", false);
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);
    // Disabling the component and deactivating its object both take a camera out of the running,
    // and enabling it again restores its earlier place.
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->setEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCamerasCount(), 2);  // side and first
    // Destroy takes effect later, so a frame has to run before the checks. Second is still
    // inactive, which leaves no main camera.
    Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{side});
}

TEST_F(RenderCameraTest, ContentSetsFieldsAndReportsABadRect) {
    LogCapture log;
    LoadContext ctx("camera.json");
    auto o = ContentLoader::BuildObject(nlohmann::json::parse(R"({ "name": "Cam", "components": [ { "type": "Camera",
        "fieldOfView": 40, "orthographic": true, "orthographicSize": 3, "rect": [0, 0.1, 1, 0.8],
        "backgroundColor": "#FF000080", "clearFlags": "SolidColor", "depth": 2, "nearClipPlane": 0.5 } ] })"), ctx);
    ASSERT_TRUE(o);
    Camera* cam = o->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_EQ(ctx.errorCount(), 0);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3);
    EXPECT_EQ(cam->rect(), (Rect{0, 0.1f, 1, 0.8f}));
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(cam->backgroundColor().r, 1.0f);
    EXPECT_FLOAT_EQ(cam->depth(), 2);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.5f);

    // A fresh context, so its error count covers this load alone.
    LoadContext bad("bad_camera.json");
    // Two numbers instead of four make the rect invalid. That is one error in the context and one
    // in the log, and the camera is still built.
    auto b = ContentLoader::BuildObject(nlohmann::json::parse(R"({ "name": "Cam", "components": [ { "type": "Camera", "rect": [0, 1] } ] })"), bad);
    EXPECT_EQ(bad.errorCount(), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "rect"), 1);
    ASSERT_TRUE(b && b->GetComponent<Camera>());
    EXPECT_EQ(b->GetComponent<Camera>()->rect(), (Rect{0, 0, 1, 1})) << "a bad rect leaves the default";
}

}  // namespace
