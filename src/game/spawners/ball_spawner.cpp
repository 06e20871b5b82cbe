/*
 * Two halves run side by side here: a coroutine makes the balls, while Update opens and closes the
 * gate collider. Start launches the coroutine and hooks up the press and release handlers, which
 * only set the flags and timer that Update acts on. The coroutine raises m_spawnedCounter for each
 * ball and sleeps at the limit until DecrementSpawnedCounter lowers it again. The coroutine also
 * fetches the level settings, from which the gate half reads its open time.
 */
#include "game/spawners/ball_spawner.h"

#include "game/drop_items/dropped_objects_counter.h"
#include "game/game_manager.h"
#include "platform/content/instantiate.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"

ENGINE_REGISTER_TYPE(BallSpawner, "BallSpawner");

void BallSpawner::Reflect(engine::TypeBuilder<BallSpawner>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_spawnObject", &BallSpawner::m_spawnObject)
        .Field("m_initSpawnPos", &BallSpawner::m_initSpawnPos)
        .Field("m_lock", &BallSpawner::m_lock)
        .Field("m_tennisBallMaterials", &BallSpawner::m_tennisBallMaterials)
        .Field("m_changeHeightAfterSpawn", &BallSpawner::m_changeHeightAfterSpawn)
        .Field("m_spawnLimit", &BallSpawner::m_spawnLimit, engine::FieldRange::Count())
        .Field("m_freezeXY", &BallSpawner::m_freezeXY);
}

void BallSpawner::Start() {
    StartCoroutine(SpawnRoutine());
    GameManager* manager = GameManager::Instance();
    m_touchArea = manager ? manager->GetTouchAreaInput() : nullptr;
    if (TouchAreaInput* input = m_touchArea.get()) {
        input->MouseUpEvents.Add({this, &BallSpawner::SetMouseUp});
        input->MouseDownEvents.Add({this, &BallSpawner::SetMouseDown});
    } else {
        engine::Log::Error("BallSpawner on {}: no touch input source, the gate never opens", name());
    }
}

void BallSpawner::OnDestroy() {
    if (!m_touchArea)
        if (GameManager::HasInstance()) m_touchArea = GameManager::Instance()->GetTouchAreaInput();
    // These pairs must match the ones added in Start; a handler left behind would still point at
    // this spawner after it is gone.
    if (TouchAreaInput* input = m_touchArea.get()) {
        input->MouseUpEvents.Remove({this, &BallSpawner::SetMouseUp});
        input->MouseDownEvents.Remove({this, &BallSpawner::SetMouseDown});
    }
}

// A press also opens the gate at once, so that a press and release that both arrive between two
// frames still open it for the gate time.
void BallSpawner::SetMouseDown() {
    m_mouseDown = true;
    m_drop = true;
    m_dropTimer = 0.0f;
}

void BallSpawner::SetMouseUp() { m_mouseDown = false; }

float BallSpawner::GateOpenTime() const {
    const LevelSettingsSO* settings = m_settings.get();
    return settings ? settings->minGateOpenTime : 0.0f;
}

// With a gate time of 0.5 s and frames of 0.2 s, the last held frame leaves the timer at 0.2. The
// next frame reaches 0.4 and the gate stays open; the one after reaches 0.6 and closes it.
void BallSpawner::Update() {
    if (m_mouseDown) {
        m_drop = true;
        m_dropTimer = 0.0f;
    } else if (!m_drop) {
        return;
    }
    m_dropTimer += engine::Time::deltaTime();
    engine::Collider* gate = m_lock.get();
    // The held flag is tested too, because with a gate time of 0 the timer, reset and then raised
    // by one frame, would already be past it and shut the gate under a held touch.
    if (m_dropTimer > GateOpenTime() && !m_mouseDown) {
        m_drop = false;
        if (gate) gate->setEnabled(true);
    } else if (gate) {
        gate->setEnabled(false);
    }
}

// Builds the stack: one ball after the other, waiting for a free place whenever m_spawnLimit balls
// are live; the stack starts again at the bottom once a place has been freed at the limit.
// The level must still end: balls that cannot be made count as dropped.
void BallSpawner::CountUnmade(int balls) {
    engine::Log::Error("BallSpawner on {}: {} balls of the level cannot be made and count as dropped", name(), balls);
    if (DroppedObjectsCounter* counter = DroppedObjectsCounter::OfLevel()) counter->CountUnmade(balls);
}

engine::Routine BallSpawner::SpawnRoutine() {
    const engine::Transform* start = m_initSpawnPos.get();
    GameManager* manager = GameManager::Instance();
    m_settings = manager ? manager->GetLevelSettings() : nullptr;
    if (!start || !m_spawnObject || !m_settings) {
        engine::Log::Error("BallSpawner on {}: {} is not set, no balls are spawned", name(),
                           !start ? "m_initSpawnPos" : !m_spawnObject ? "m_spawnObject" : "the level settings");
        if (!m_spawnObject && m_settings) CountUnmade(m_settings->numItemsToSpawn);
        co_return;
    }
    // With a limit of 0 the wait after the first ball would need a counter below 0, but that ball
    // leaving only brings it back to 0.
    if (m_spawnLimit < 1) {
        engine::Log::Error("BallSpawner on {}: m_spawnLimit is {}, it must be at least 1; 1 is used", name(), m_spawnLimit);
        m_spawnLimit = 1;
    }
    glm::vec3 p = start->position();
    const float bottom = p.y;
    const float step = m_spawnObject->transform()->lossyScale().y;
    const int n = m_settings->numItemsToSpawn;
    for (int i = 0; i < n; ++i) {
        // The template is looked up again for each ball, since it can disappear while the routine
        // is suspended. If it is gone at i = 4 of 10, four balls exist and the other six are
        // counted as unmade.
        const engine::SceneObject* model = m_spawnObject.get();
        if (!model) {
            engine::Log::Error("BallSpawner on {}: the ball template is gone", name());
            CountUnmade(n - i);
            co_return;
        }
        engine::Transform* parent = GameManager::HasInstance() ? GameManager::Instance()->dropItemsParent.get() : nullptr;
        engine::SceneObject* ball = engine::Instantiate(model, p, glm::quat(1, 0, 0, 0), parent);
        // The raw pointer is good only until the next suspension; this reference lets the material
        // step below notice a ball destroyed during the frame wait.
        engine::Ref<engine::SceneObject> ballRef = ball;
        m_spawnedTotal++;
        // Despite the name, the axes locked are X and Z, which keeps the ball in its column while
        // it falls along Y.
        if (m_freezeXY)
            if (engine::Rigidbody* body = ball->GetComponent<engine::Rigidbody>())
                body->setConstraints(engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ);
        // Either each ball goes one step higher, one per frame, or the height rises only after
        // balls 0, 3, 6 and so on: ball 0 lies at the bottom, balls 1 to 3 one step up, balls 4 to
        // 6 two steps up.
        if (m_changeHeightAfterSpawn) {
            p.y += step;
            co_await engine::NextFrame();
        } else if (i % 3 == 0) {
            p.y += step;
        }
        if (!m_tennisBallMaterials.empty() && ballRef) {
            engine::Material* look = m_tennisBallMaterials[engine::Random::Range(0, static_cast<int>(m_tennisBallMaterials.size()))].get();
            if (auto* renderer = ballRef->GetComponentInChildren<engine::MeshRenderer>(); renderer && look) renderer->setMaterial(look);
        }
        m_spawnedCounter++;
        // With a limit of 8, the eighth ball brings the counter to 8 and the routine sleeps until
        // a ball leaving makes it 7.
        co_await engine::WaitUntil([this] { return m_spawnedCounter < m_spawnLimit; });
        if (m_spawnedCounter >= m_spawnLimit - 1) p.y = bottom;
    }
    co_await engine::NextFrame();
}
