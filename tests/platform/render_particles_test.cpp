// ParticleSystem: bursts, lifetime, the cone of speeds, gravity, colour over life, the same motion
// at any frame rate, and the camera-facing squares the draw list gets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/particle_system.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// The position is set here because the tests measure particles in world space from this point,
// e.g. s.position - (0, 2, 0).
ParticleSystem* MakeSystem(glm::vec3 at) {
    SceneObject* o = SceneObject::Create("Burst");
    o->transform()->setPosition(at);
    return o->AddComponent<ParticleSystem>();
}

class ParticleTest : public testsupport::EngineTest {};

TEST_F(ParticleTest, BurstLivesItsLifetimeInsideItsConeAndFalls) {
    ParticleSystem* ps = MakeSystem({0, 2, 0});
    ps->setBurstCount(200);
    ps->setLifetime(1.0f);
    ps->setStartSpeed(4.0f);
    ps->setSpeedSpread(0.25f);
    ps->setConeAngle(30.0f);
    // Without gravity a particle keeps its start speed in a straight line. 4 m/s with a spread of
    // 0.25 gives 3 to 5 m/s, so after 0.1 s it has travelled 0.3 to 0.5 m.
    ps->setGravity(0.0f);
    ps->Play();
    EXPECT_EQ(ps->aliveCount(), 200);
    eng().RunSeconds(0.1f);
    for (const ParticleSystem::State& s : ps->States()) {
        const glm::vec3 travelled = s.position - glm::vec3(0, 2, 0);
        // Upwards within 30 degrees, speeds 3..5 m/s.
        const float tilt = glm::degrees(std::acos(glm::normalize(travelled).y));
        EXPECT_LT(tilt, 30.01f);
        EXPECT_GT(glm::length(travelled), 0.3f - 1e-4f);
        EXPECT_LT(glm::length(travelled), 0.5f + 1e-4f);
    }
    // 1.1 s have now passed against a lifetime of 1 s. The burst has to be gone before the next
    // part, which reads States()[0] as the one particle it emits itself.
    eng().RunSeconds(1.0f);
    EXPECT_EQ(ps->aliveCount(), 0) << "every particle has died";

    // Straight down from rest: half g t squared.
    ps->setStartSpeed(0.0f);
    ps->setGravity(1.0f);
    ps->setLifetime(5.0f);
    ps->Emit(1);
    // Elapsed time comes from the system's own clock, so the check does not depend on RunSeconds
    // landing exactly on 0.5 s.
    const float start = ps->age();
    eng().RunSeconds(0.5f);
    const float t = ps->age() - start;
    ASSERT_EQ(ps->States().size(), 1u);
    EXPECT_NEAR(ps->States()[0].position.y, 2.0f - 0.5f * 9.81f * t * t, 1e-4f);
}

TEST_F(ParticleTest, ColourGoesFromStartToEndOverLifeTimesItsOwnPick) {
    ParticleSystem* ps = MakeSystem({0, 0, 0});
    ps->setLifetime(2.0f);
    // With one colour in the list the random pick is certain: red times the white start colour is
    // red.
    ps->setColors({{1, 0, 0, 1}});
    ps->setStartColor({1, 1, 1, 1});
    ps->setEndColor({0, 0, 0, 0});
    ps->Emit(1);
    EXPECT_EQ(ps->States().at(0).color, glm::vec4(1, 0, 0, 1));
    const float start = ps->age();
    eng().RunSeconds(1.0f);
    // Halfway through the 2 s lifetime this is 0.5, so red and alpha are near 0.5. Green stays 0
    // because the pick has none.
    const float life = (ps->age() - start) / 2.0f;
    const glm::vec4 c = ps->States().at(0).color;
    EXPECT_NEAR(c.r, 1.0f - life, 1e-5f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_NEAR(c.a, 1.0f - life, 1e-5f);
}

// The same seed and the same game time give the same particles at 30 and at 120 frames a second.
class ParticleFrameRate : public testsupport::EngineTest {};

TEST_F(ParticleFrameRate, SameMotionAtAnyFrameRate) {
    auto run = [this](float step) {
        StartEngine(EngineConfig{.frameStep = step, .seed = 9});
        ParticleSystem* ps = MakeSystem({1, 3, -2});
        ps->setBurstCount(40);
        ps->setLifetime(3.0f);
        ps->Play();
        // Rounded, since 1.0f / step can land just below a whole number and a plain cast would
        // then drop a frame.
        Frames(static_cast<int>(std::lround(1.0f / step)));  // one second
        // The lambda returns by value, so the first run's list stays valid when the second run
        // starts the engine again.
        return ps->States();
    };
    const std::vector<ParticleSystem::State> slow = run(1.0f / 30.0f), fast = run(1.0f / 120.0f);
    ASSERT_EQ(slow.size(), 40u);
    ASSERT_EQ(fast.size(), slow.size());
    for (size_t i = 0; i < slow.size(); ++i) {
        EXPECT_NEAR(glm::length(slow[i].position - fast[i].position), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(slow[i].rotation, fast[i].rotation, 1e-2f) << i;
    }
}

TEST_F(ParticleTest, DrawListGetsTheVisibleParticlesOnlyWithACamera) {
    ParticleSystem* ps = MakeSystem({0, 0, 5});
    ps->setBurstCount(10);
    ps->Play();
    DrawList frame;
    DrawListBuilder::Build(frame);
    EXPECT_TRUE(frame.particles.empty()) << "no camera, nothing gathered";
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    DrawListBuilder::Build(frame);
    EXPECT_EQ(frame.particles.size(), 10u);
    // Both ends need alpha 0, as the colour is blended between them over life. The change reaches
    // the ten living particles without a new burst.
    ps->setStartColor({1, 1, 1, 0});
    ps->setEndColor({1, 1, 1, 0});
    // The same DrawList serves all the builds, so going from 10 to none also shows that Build
    // starts the particle list over.
    DrawListBuilder::Build(frame);
    EXPECT_TRUE(frame.particles.empty()) << "fully transparent particles are skipped";
}

}  // namespace
