// Services see the running engine through EngineHub: there exactly while an engine runs, with that
// engine's config, clock, project and quit.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/runtime/engine_hub.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

using namespace engine;

namespace {

class QuitCounter : public Behaviour {
public:
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

TEST(EngineHubTest, IsTheRunningEnginesAndGoesWithIt) {
    // Needs every earlier test in this process to have ended its engine.
    ASSERT_FALSE(EngineHub::Exists());
    {
        // The inner scope ends the engine, and hub and counter must not be used after it.
        EngineConfig config;
        config.frameStep = 0.05f;
        Engine engine(config);
        ASSERT_TRUE(EngineHub::Exists());
        EngineHub& hub = EngineHub::Current();
        EXPECT_EQ(&hub, &engine.hub());
        EXPECT_FLOAT_EQ(hub.config().frameStep, 0.05f);
        EXPECT_EQ(&hub.project(), &engine.project());
        engine.RunFrames(3);
        EXPECT_EQ(hub.clock().frameCount, 3);
        // Three frames of 0.05 seconds each make 0.15.
        EXPECT_NEAR(hub.clock().time, 0.15, 1e-6);

        auto* counter = SceneObject::Create("Quits")->AddComponent<QuitCounter>();
        // The hook runs inside Quit, without a further frame, and the second request does not run
        // it again, so the counter stays at one.
        hub.Quit();
        hub.Quit();
        EXPECT_TRUE(engine.quitRequested());
        EXPECT_TRUE(hub.quitRequested());
        EXPECT_EQ(counter->quits, 1);
    }
    EXPECT_FALSE(EngineHub::Exists());
}

}  // namespace
