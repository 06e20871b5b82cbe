#pragma once
// ToySpawner: at the start of a level lays numItemsToSpawn random toys in a row along world +Z,
// 3 units apart, from m_initSpawnPos, each turned by a random multiple of 15 degrees; with
// m_autoSpawn it adds one more toy there every boxSpawnFrequency seconds, as soon as no spawned
// item stands on that spot (a toy laid on another would pile up with it on a stopped belt). Key S
// spawns one (development). Toys are parented under GameManager::dropItemsParent.
//   { "type": "ToySpawner", "m_toyPrefabs": ["res:Prefabs/Items/ToyDuck"], "m_initSpawnPos": "#spawn", "m_autoSpawn": false }
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "core/base_behaviour.h"
#include "game/level_settings.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

class ToySpawner : public TBCore::BaseBehaviour {
public:
    static const std::array<float, 25> MESH_STARTING_ANGLES;  // 0, 15, ... 360 degrees (both ends)
    static constexpr float ROW_SPACING = 3.0f;                // distance between toys of the start row
    static constexpr float SPAWN_CLEARANCE = 2.0f;            // a timed toy waits while an item is this close to the spawn point

    void Start() override;   // the row of toys
    void Update() override;  // key S, timed toys

    float spawnTimer() const { return m_spawnTimer; }
    static void Reflect(engine::TypeBuilder<ToySpawner>& t);

private:
    engine::SceneObject* SpawnObject(const glm::vec3& position);  // a random toy at a random yaw; null when none
    int GetRandomToyIndex() const;                                // uniform in [0, number of templates)
    float GetRandomToyRotation() const;                           // a uniform entry of MESH_STARTING_ANGLES
    bool SpawnPoint(glm::vec3& out) const;                        // m_initSpawnPos's world position
    static bool SpawnPointTaken(const glm::vec3& point);          // a spawned item stands within SPAWN_CLEARANCE of it

    std::vector<engine::Ref<engine::SceneObject>> m_toyPrefabs;
    engine::Ref<engine::Transform> m_initSpawnPos;
    bool m_autoSpawn = false;
    engine::Ref<LevelSettingsSO> m_levelSettings;
    float m_spawnTimer = 0.0f;
    bool m_reportedMissingToy = false;
};
