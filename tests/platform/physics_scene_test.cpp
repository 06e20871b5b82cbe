// A small scene from content: balls fall on a floor and rest, the same way on every run.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"
#include "platform/physics/mesh_collider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/scene/object_api.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"
#include "physics_test_support.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Drops copies of a ball template at random spots above its position when it starts.
class TestBallDropper : public Behaviour {
public:
    int count = 0;
    Ref<SceneObject> ball;
    std::vector<Ref<SceneObject>> dropped;
    void Start() override {
        for (int i = 0; i < count; ++i) {
            glm::vec3 p = transform()->position() + glm::vec3(Random::Range(-3.0f, 3.0f), Random::Range(0.0f, 2.0f), Random::Range(-3.0f, 3.0f));
            dropped.emplace_back(Instantiate(ball.get(), p, glm::quat(1, 0, 0, 0)));
        }
    }
    static void Reflect(TypeBuilder<TestBallDropper>& t) { t.Field("count", &TestBallDropper::count).Field("ball", &TestBallDropper::ball); }
};
ENGINE_REGISTER_TYPE(TestBallDropper, "TestBallDropper");

class PhysicsSceneTest : public physics_test::PhysicsTest {
protected:
    // Loads the drop scene and returns every body's position after each frame for seconds of play.
    std::vector<glm::vec3> Run(unsigned seed, float seconds) {
        Restart(testsupport::FixturePath("physics"), seed);
        EXPECT_TRUE(SceneManager::LoadSceneNow("Drop"));
        std::vector<glm::vec3> trace;
        for (int frame = 0; frame < int(seconds / 0.02f); ++frame) {
            Steps(1);
            for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) trace.push_back(rb->transform()->position());
        }
        return trace;
    }
};

TEST_F(PhysicsSceneTest, BallFallsOntoTheFloorAndRests) {
    Run(1, 3.0f);
    SceneObject* ball = SceneObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(ball->transform()->position().x, 0.3f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    // The dropped copies kept their template's settings and came to rest too.
    auto* dropper = SceneObject::Find("Dropper")->GetComponent<TestBallDropper>();
    ASSERT_EQ(dropper->dropped.size(), 8u);
    for (auto& small : dropper->dropped) {
        EXPECT_EQ(small->layer(), LayerMask::NameToLayer("DropItem"));
        EXPECT_FLOAT_EQ(small->GetComponent<Rigidbody>()->drag(), 0.1f);
        EXPECT_LT(small->transform()->position().y, 1.0f);
        EXPECT_GT(small->transform()->position().y, 0.2f);
    }
}

TEST_F(PhysicsSceneTest, SameSeedGivesTheSameRunBitForBit) {
    std::vector<glm::vec3> first = Run(7, 2.0f);
    std::vector<glm::vec3> second = Run(7, 2.0f);
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
    std::vector<glm::vec3> other = Run(8, 2.0f);
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(std::memcmp(first.data(), other.data(), first.size() * sizeof(glm::vec3)), 0);  // the seed places the drops
}

TEST_F(PhysicsSceneTest, BrokenPhysicsContentGivesOneLinePerProblem) {
    Restart(testsupport::FixturePath("physics"));
    LogCapture log;
    EXPECT_TRUE(SceneManager::LoadSceneNow("Broken"));
    Steps(5);
    EXPECT_TRUE(log.CountContaining(LogLevel::Error, "BadBody") >= 3);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "FreezeTheWorld"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Sometimes"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Teapot"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "BadBits"), 1);  // bit 1 names no axis
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "OffGate"), 1);  // isTrigger must be true or false
    EXPECT_FLOAT_EQ(SceneObject::Find("BadBody")->GetComponent<Rigidbody>()->mass(), 3.0f);  // the good fields still apply
    EXPECT_FALSE(SceneObject::Find("OffGate")->GetComponent<Collider>()->enabled());
    EXPECT_EQ(SceneObject::Find("BadMesh")->GetComponent<MeshCollider>()->mesh(), ColliderMesh::Cube);
}

}  // namespace
