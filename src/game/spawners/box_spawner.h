#pragma once
// BoxSpawner: sends a copy of m_box onto its belt every boxSpawnFrequency seconds (the first on the
// first frame), at the spawner's position, under the spawner's own parent. Key A spawns one.
//   { "type": "BoxSpawner", "m_box": "res:Prefabs/Items/Box" }
#include "core/base_behaviour.h"
#include "game/level_settings.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

class BoxSpawner : public TBCore::BaseBehaviour {
public:
    void Start() override;   // timer primed so the first box comes at once
    void Update() override;  // key A, timed boxes

    float spawnTimer() const { return m_spawnTimer; }
    static void Reflect(engine::TypeBuilder<BoxSpawner>& t);

private:
    engine::SceneObject* SpawnObject();

    engine::Ref<engine::SceneObject> m_box;
    engine::Ref<LevelSettingsSO> m_levelSettings;
    float m_spawnTimer = 0.0f;
    bool m_reportedNoBox = false;
};
