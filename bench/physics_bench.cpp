// One physics step with N dynamic balls resting in a box: through the engine (transform push,
// simulation, pose write-back, contact scan and calls) and in a bare Bullet world built here with
// the same shapes and the same world settings (static boxes asleep, only awake boxes updated).
// The ratio of the two is the engine's overhead. Two cases of the same settled pile: asleep (every
// ball sleeps: the step should cost next to nothing) and awake (every ball woken before each step).
// Both worlds take Bullet's blocks from the engine's recycled blocks, each case from an empty pool.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/block_pool.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f;
constexpr int kSettleSteps = 300;  // 6 s: the pile comes to rest
constexpr int kSleepSteps = 1500;  // at most 30 s more for the last balls to fall asleep by themselves

struct Slab {
    glm::vec3 center, size;
};

// The box: a floor and four walls around a square that holds the balls in layers.
std::vector<Slab> BoxSlabs(int balls) {
    const int perRow = balls >= 1000 ? 16 : 10;
    const float inner = perRow * 0.6f;
    const float h = 0.5f * inner;
    return {{{0, -0.5f, 0}, {inner + 2, 1, inner + 2}},
            {{-h - 0.5f, 5, 0}, {1, 10, inner + 2}},
            {{h + 0.5f, 5, 0}, {1, 10, inner + 2}},
            {{0, 5, -h - 0.5f}, {inner + 2, 10, 1}},
            {{0, 5, h + 0.5f}, {inner + 2, 10, 1}}};
}

std::vector<glm::vec3> BallStarts(int balls) {
    const int perRow = balls >= 1000 ? 16 : 10;
    std::vector<glm::vec3> out;
    for (int i = 0; i < balls; ++i) {
        int layer = i / (perRow * perRow), k = i % (perRow * perRow);
        float jitter = 0.02f * float((i * 7919) % 11 - 5);  // fixed, so every run is the same
        out.push_back({(k % perRow - perRow * 0.5f + 0.5f) * 0.6f + jitter, 0.3f + layer * 0.55f, (k / perRow - perRow * 0.5f + 0.5f) * 0.6f - jitter});
    }
    return out;
}

void RunEngine(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const int balls = static_cast<int>(state.range(0));
    const bool awake = state.range(1) != 0;
    Engine eng;
    for (const Slab& s : BoxSlabs(balls)) {
        SceneObject* o = SceneObject::Create("Wall");
        o->transform()->setPosition(s.center);
        o->AddComponent<BoxCollider>()->setSize(s.size);
    }
    std::vector<Rigidbody*> bodies;
    for (const glm::vec3& p : BallStarts(balls)) {
        SceneObject* o = SceneObject::Create("Ball");
        o->transform()->setPosition(p);
        o->AddComponent<SphereCollider>()->setRadius(kRadius);
        bodies.push_back(o->AddComponent<Rigidbody>());
    }
    PhysicsWorld* world = eng.GetSystem<PhysicsWorld>();
    for (int i = 0; i < kSettleSteps; ++i) world->PhysicsStep(kStep);
    auto awakeCount = [&] { return std::count_if(bodies.begin(), bodies.end(), [](Rigidbody* rb) { return !rb->IsSleeping(); }); };
    if (!awake) {
        for (int i = 0; i < kSleepSteps && awakeCount() > 0; ++i) world->PhysicsStep(kStep);
        for (Rigidbody* rb : bodies) rb->Sleep();  // the few that still creep
        world->PhysicsStep(kStep);
    }
    for (auto _ : state) {
        if (awake)
            for (Rigidbody* rb : bodies) rb->WakeUp();
        world->PhysicsStep(kStep);
    }
    state.counters["awake"] = static_cast<double>(awakeCount());
    state.counters["pairs"] = world->contactPairCount();
    state.counters["manifolds"] = world->manifoldCount();
}

void EngineStep(benchmark::State& state) {
    RunEngine(state);
    BlockPool::Release();  // every case starts from an empty pool: none reuses the blocks another left scattered
}

void RunBare(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    const bool awake = state.range(1) != 0;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // as the engine sets it up: static boxes never move here
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Slab& s : BoxSlabs(balls)) {
        auto box = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(box.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.center.x, s.center.y, s.center.z)));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        o->forceActivationState(ISLAND_SLEEPING);  // static: no narrow phase against sleeping balls
        shapes.push_back(std::move(box));
        objects.push_back(std::move(o));
    }
    auto sphere = std::make_unique<btSphereShape>(kRadius);
    btVector3 inertia;
    sphere->calculateLocalInertia(1.0f, inertia);
    std::vector<btRigidBody*> bodies;
    for (const glm::vec3& p : BallStarts(balls)) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, sphere.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        info.m_angularDamping = 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep);  // angular drag 0.05, as the engine sets it
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        bodies.push_back(body.get());
        objects.push_back(std::move(body));
    }
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 1, kStep);
    auto awakeCount = [&] { return std::count_if(bodies.begin(), bodies.end(), [](btRigidBody* b) { return b->isActive(); }); };
    if (!awake) {
        for (int i = 0; i < kSleepSteps && awakeCount() > 0; ++i) world.stepSimulation(kStep, 1, kStep);
        for (btRigidBody* b : bodies) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setActivationState(ISLAND_SLEEPING);
        }
        world.stepSimulation(kStep, 1, kStep);
    }
    for (auto _ : state) {
        if (awake)
            for (btRigidBody* b : bodies) b->activate(true);
        world.stepSimulation(kStep, 1, kStep);
    }
    state.counters["awake"] = static_cast<double>(awakeCount());
    state.counters["manifolds"] = dispatcher.getNumManifolds();
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

void BareBulletStep(benchmark::State& state) {
    RunBare(state);
    BlockPool::Release();  // as after the engine's cases (Bullet's blocks come from the pool here too)
}

}  // namespace

// Arguments: balls, woken before every step (0: the settled pile sleeps, every ball of it).
BENCHMARK(EngineStep)->Args({200, 0})->Args({1000, 0})->Args({200, 1})->Args({1000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBulletStep)->Args({200, 0})->Args({1000, 0})->Args({200, 1})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
