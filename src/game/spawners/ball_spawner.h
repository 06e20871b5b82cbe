#pragma once
// BallSpawner: keeps a stack of balls behind a gate (the collider m_lock: enabled = closed), at most
// m_spawnLimit live balls at a time, until numItemsToSpawn balls were made. Holding the touch opens
// the gate; it stays open for the level's minGateOpenTime after the last held frame. A ball going
// through the "LayerSwitchTrigger" frees a place (DecrementSpawnedCounter).
//   { "type": "BallSpawner", "m_spawnObject": "res:Prefabs/Items/Ball", "m_initSpawnPos": "#spawn",
//     "m_lock": "#gate", "m_changeHeightAfterSpawn": true, "m_spawnLimit": 8, "m_freezeXY": true }
#include <vector>

#include "core/base_behaviour.h"
#include "game/level_settings.h"
#include "game/touch_input/touch_area_input.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

class BallSpawner : public TBCore::BaseBehaviour {
public:
    void Start() override;      // the spawn routine, then listens to the touch source
    void Update() override;     // the gate
    void OnDestroy() override;  // stops listening

    void DecrementSpawnedCounter() { m_spawnedCounter--; }  // a ball left the stack
    int spawnedCounter() const { return m_spawnedCounter; } // live balls
    int spawnLimit() const { return m_spawnLimit; }
    bool gateOpen() const { return m_drop; }
    float dropTimer() const { return m_dropTimer; }
    int spawnedTotal() const { return m_spawnedTotal; }     // balls made so far
    engine::Collider* gate() const { return m_lock.get(); } // the gate collider (enabled = closed)

    static void Reflect(engine::TypeBuilder<BallSpawner>& t);

private:
    engine::Routine SpawnRoutine();
    void CountUnmade(int balls);
    void SetMouseDown();
    void SetMouseUp();
    float GateOpenTime() const;

    engine::Ref<engine::SceneObject> m_spawnObject;
    engine::Ref<engine::Transform> m_initSpawnPos;
    engine::Ref<engine::Collider> m_lock;
    std::vector<engine::Ref<engine::Material>> m_tennisBallMaterials;
    bool m_changeHeightAfterSpawn = false;
    int m_spawnLimit = 20;
    bool m_freezeXY = false;
    int m_spawnedCounter = 0;
    engine::Ref<LevelSettingsSO> m_settings;
    float m_dropTimer = 0.0f;
    bool m_drop = false;
    bool m_mouseDown = false;
    engine::Ref<TouchAreaInput> m_touchArea;
    int m_spawnedTotal = 0;
};
