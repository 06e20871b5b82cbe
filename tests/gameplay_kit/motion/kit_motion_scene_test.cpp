// The KitMotion scene of the project's content, played headless.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "gameplay_kit/motion/chunk.h"
#include "gameplay_kit/motion/pattern.h"
#include "gameplay_kit/motion/pattern_movement.h"
#include "gameplay_kit/motion/spline.h"
#include "gameplay_kit/motion/spline_drawer.h"
#include "motion_support.h"
#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace TBGameplay;
using motiontest::Near;

namespace {

// Loads the project's KitMotion scene into an engine inside the test process and checks how its
// splines, posts, riding toy, pattern cube and chunks behave over time. Each test calls Start
// first, which creates the engine with a chosen frame step and loads the scene, then advances
// m_engine by whole frames and looks objects up by name with Find. Many expected positions come
// from the scene's own components, such as points on a Spline, and not from fixed numbers.
class KitMotionSceneTest : public testsupport::EngineTest {
protected:
    // The empty override keeps the base set-up from running, so a test can choose the frame step,
    // or begin capturing the log, before Start brings the engine up.
    void SetUp() override {}
    void Start(float frameStep = 1.0f / 60) {
        StartEngine(engine::EngineConfig{.contentDir = testsupport::ContentPath(), .frameStep = frameStep});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("KitMotion"));
    }
    static engine::SceneObject* Find(const char* name) {
        engine::SceneObject* o = engine::SceneObject::Find(name);
        EXPECT_TRUE(o) << name;
        return o;
    }
};

TEST_F(KitMotionSceneTest, PlaysWithoutAProblem) {
    engine::LogCapture log;
    Start();
    m_engine->RunFrames(600);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(KitMotionSceneTest, TheRingIsRedrawnThroughItsMovingAnchor) {
    Start();
    m_engine->RunFrames(2);
    engine::SceneObject* ring = Find("Ring");
    engine::SceneObject* handle = Find("RingHandle");
    engine::LineRenderer* line = ring->GetComponent<SplineDrawer>()->LineRender();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->positionCount(), 81);
    std::vector<glm::vec3> before = line->positions();
    m_engine->RunFrames(48);  // 0.8 s: the handle is half way up
    std::vector<glm::vec3> after = line->positions();
    EXPECT_NE(before, after);
    // Anchor 3 of the four-curve loop is at t = 1/4, sample 20 of 80; the line runs through the handle.
    EXPECT_TRUE(Near(after[20], handle->transform()->position(), 0.05f));
    EXPECT_GT(handle->transform()->position().y, 0.5f);
    EXPECT_TRUE(Near(after.front(), after.back(), 1e-4f)) << "closed";
}

TEST_F(KitMotionSceneTest, PostsStandAlongTheRailFacingAlongIt) {
    Start();
    m_engine->RunFrames(2);
    Spline* rail = Find("Rail")->GetComponent<Spline>();
    engine::Transform* posts = Find("RailPosts")->transform();
    ASSERT_EQ(posts->childCount(), 11);
    for (int i = 0; i < posts->childCount(); ++i) {
        // Dividing by 11 and not 10 spaces the posts at 0, 1/11, up to 10/11, so none stands at
        // the rail's end, t = 1.
        float t = static_cast<float>(i) / 11.0f;
        engine::Transform* post = posts->GetChild(i);
        EXPECT_TRUE(Near(post->position(), rail->GetPoint(t), 1e-3f)) << "post " << i;
        // The velocity is normalized so that the dot product is the cosine of the angle; 0.9999
        // allows about 0.8 degrees.
        EXPECT_GT(glm::dot(post->forward(), glm::normalize(rail->GetVelocity(t))), 0.9999f) << "post " << i;
    }
}

TEST_F(KitMotionSceneTest, TheToyRidesBackAndForthAtAnyFrameRate) {
    // 3.5 s a pass: at 1.8 s about half way along, at 3.5 s at the far end, at 7 s back at the
    // start. Each probe time is a whole number of frames at every frame rate tried.
    std::vector<glm::vec3> at60;
    for (float step : {1.0f / 60, 1.0f / 30, 1.0f / 120}) {
        SCOPED_TRACE(step);
        Start(step);
        engine::SceneObject* toy = Find("RidingToy");
        Spline* track = Find("ToyTrack")->GetComponent<Spline>();
        std::vector<glm::vec3> seen;
        float done = 0;
        for (float until : {1.8f, 3.5f, 7.0f}) {
            // Runs only the frames since the last probe: at 1/60 s that is 108, then 102, then
            // 210. Rounding matters because the float quotient can land just under a whole number,
            // and a plain cast would drop a frame.
            m_engine->RunFrames(static_cast<int>(std::lround((until - done) / step)));
            done = until;
            seen.push_back(toy->transform()->position());
        }
        EXPECT_TRUE(Near(seen[1], track->GetPoint(1), 0.05f));
        EXPECT_TRUE(Near(seen[2], track->GetPoint(0), 0.05f));
        if (at60.empty()) at60 = seen;
        // The 1.8 s position is checked only here, against the 1/60 s run, which comes first and
        // so compares with itself.
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(Near(seen[i], at60[i], 0.05f)) << i;
    }
}

TEST_F(KitMotionSceneTest, TheCubeChainsItsMovementsAndTheChunksMeet) {
    Start();
    Pattern* cube = Find("PatternCube")->GetComponent<Pattern>();
    ASSERT_EQ(cube->movementCount(), 4);
    std::vector<int> order;
    for (int frame = 0; frame < 600; ++frame) {
        m_engine->Step();
        // Only changes of current() are kept, so movement 3 played forwards and then backwards
        // leaves a single 3.
        if (order.empty() || order.back() != cube->current()) order.push_back(cube->current());
    }
    ASSERT_GE(order.size(), 8u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 8), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}))
        << "ping-pong: the ends play twice in a row (once each way)";
    EXPECT_EQ(Find("PatternCube")->GetComponentsInChildren<engine::LineRenderer>().size(), 1u) << "the position path";

    engine::SceneObject* a = Find("ChunkA");
    engine::SceneObject* b = Find("ChunkB");
    // EndPoint is used as an offset from chunk A's position, and the comparison is exact, with no
    // tolerance.
    EXPECT_EQ(b->transform()->position(), a->transform()->position() + a->GetComponent<Chunk>()->EndPoint());
}

}  // namespace
