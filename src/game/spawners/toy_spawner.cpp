/*
 * Lays out the level's toys in Start and can add more over time from Update. Both use SpawnObject,
 * which picks a random template and yaw and falls back to another template when the picked one is
 * gone. Start also keeps the level settings, without which the timed part of Update stays off.
 * Timed toys first pass SpawnPointTaken, which looks at what already lies under the shared items
 * parent; the starting row and key S skip that check.
 */
#include "game/spawners/toy_spawner.h"

#include "game/drop_items/dropped_objects_counter.h"
#include "game/game_manager.h"
#include "platform/content/instantiate.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"

ENGINE_REGISTER_TYPE(ToySpawner, "ToySpawner");

const std::array<float, 25> ToySpawner::MESH_STARTING_ANGLES = {
    0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180,
    195, 210, 225, 240, 255, 270, 285, 300, 315, 330, 345, 360};

void ToySpawner::Reflect(engine::TypeBuilder<ToySpawner>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_toyPrefabs", &ToySpawner::m_toyPrefabs)
        .Field("m_initSpawnPos", &ToySpawner::m_initSpawnPos)
        .Field("m_autoSpawn", &ToySpawner::m_autoSpawn);
}

// On false, out is left untouched; callers pass an uninitialised vector, so they must test the
// result before using it.
bool ToySpawner::SpawnPoint(glm::vec3& out) const {
    const engine::Transform* point = m_initSpawnPos.get();
    if (!point) return false;
    out = point->position();
    return true;
}

void ToySpawner::Start() {
    GameManager* manager = GameManager::Instance();
    LevelSettingsSO* settings = manager ? manager->GetLevelSettings() : nullptr;
    glm::vec3 p;
    if (!SpawnPoint(p)) {
        engine::Log::Error("ToySpawner on {}: m_initSpawnPos is not set, no toys are spawned", name());
    } else if (!settings) {
        engine::Log::Error("ToySpawner on {}: no level settings, no toys are spawned", name());
    } else {
        int unmade = 0;
        for (int i = 0; i < settings->numItemsToSpawn; ++i) {
            // SpawnObject returns null when no template is left, and each such toy is added up
            // here. Three toys from z = 0 land at 0, 3 and 6.
            unmade += SpawnObject(p) ? 0 : 1;
            p.z += ROW_SPACING;
        }
        // The level must still end: what cannot be made counts as dropped.
        if (unmade > 0 && !m_toyPrefabs.empty()) {
            engine::Log::Error("ToySpawner on {}: no toy template is there, {} toys of the level count as dropped", name(), unmade);
            if (DroppedObjectsCounter* counter = DroppedObjectsCounter::OfLevel()) counter->CountUnmade(unmade);
        }
    }
    m_levelSettings = settings;
}

void ToySpawner::Update() {
    glm::vec3 p;
    if (engine::Input::GetKeyDown(engine::KeyCode::S) && SpawnPoint(p)) SpawnObject(p);
    const LevelSettingsSO* settings = m_levelSettings.get();
    if (!settings || settings->boxSpawnFrequency <= 0.0f || !m_autoSpawn) return;
    m_spawnTimer += engine::Time::deltaTime();
    // The timer starts at 0, so the first timed toy comes only after a full period. While the spot
    // is taken the timer keeps growing and the check repeats each frame; the reset after spawning
    // means a long wait yields one toy, not a backlog.
    if (m_spawnTimer > settings->boxSpawnFrequency) {
        if (!SpawnPoint(p)) {
            m_spawnTimer = 0.0f;
        } else if (!SpawnPointTaken(p)) {  // else the timer stays due and the toy comes once the spot is free
            SpawnObject(p);
            m_spawnTimer = 0.0f;
        }
    }
}

bool ToySpawner::SpawnPointTaken(const glm::vec3& point) {
    GameManager* manager = GameManager::Instance();
    const engine::Transform* items = manager ? manager->dropItemsParent.get() : nullptr;
    if (!items) return false;
    for (int i = 0; i < items->childCount(); ++i) {
        const glm::vec3 d = items->GetChild(i)->position() - point;
        // The blocked zone is an upright cylinder around the point, measured to each item's
        // position and not its shape. An item 1.5 away on both X and Z gives 4.5, not below 4, so
        // the spot is free; the second toy of the row, 3 away, does not block it either.
        if (d.x * d.x + d.z * d.z < SPAWN_CLEARANCE * SPAWN_CLEARANCE && d.y > -SPAWN_CLEARANCE && d.y < SPAWN_CLEARANCE) return true;
    }
    return false;
}

int ToySpawner::GetRandomToyIndex() const { return engine::Random::Range(0, static_cast<int>(m_toyPrefabs.size())); }

float ToySpawner::GetRandomToyRotation() const {
    // 0 and 360 are the same pose, so an unturned toy has 2 chances in 25 and each other angle 1.
    return MESH_STARTING_ANGLES[engine::Random::Range(0, static_cast<int>(MESH_STARTING_ANGLES.size()))];
}

engine::SceneObject* ToySpawner::SpawnObject(const glm::vec3& position) {
    // This must come before the random pick, which would otherwise index into an empty list.
    if (m_toyPrefabs.empty()) return nullptr;
    int index = GetRandomToyIndex();
    float yaw = GetRandomToyRotation();
    const engine::SceneObject* toy = m_toyPrefabs[index].get();
    if (!toy) {
        // Another of the level's toys takes its place, so the level keeps its item count.
        if (!m_reportedMissingToy) engine::Log::Error("ToySpawner on {}: toy template {} is missing, other toys take its place", name(), index);
        m_reportedMissingToy = true;
        const int n = static_cast<int>(m_toyPrefabs.size());
        // The search wraps round from the missing entry: with 4 templates and index 3 it tries 0,
        // 1, then 2, and gives up only when all are gone.
        for (int k = 1; k < n && !toy; ++k) toy = m_toyPrefabs[(index + k) % n].get();
        if (!toy) return nullptr;
    }
    GameManager* manager = GameManager::Instance();
    engine::Transform* parent = manager ? manager->dropItemsParent.get() : nullptr;
    return engine::Instantiate(toy, position, engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}), parent);
}
