/*
 * Makes copies of one box template, either when a timer passes the level's spawn period or on a
 * key press. Both ways go through SpawnObject, and only the timed one needs the level settings
 * that Start fetches.
 */
#include "game/spawners/box_spawner.h"

#include "game/game_manager.h"
#include "platform/content/instantiate.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"

ENGINE_REGISTER_TYPE(BoxSpawner, "BoxSpawner");

void BoxSpawner::Reflect(engine::TypeBuilder<BoxSpawner>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("m_box", &BoxSpawner::m_box);
}

void BoxSpawner::Start() {
    GameManager* manager = GameManager::Instance();
    m_levelSettings = manager ? manager->GetLevelSettings() : nullptr;
    if (!m_levelSettings) engine::Log::Error("BoxSpawner on {}: no level settings, no timed boxes", name());
    m_spawnTimer = m_levelSettings ? m_levelSettings->boxSpawnFrequency : 0.0f;
}

void BoxSpawner::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) SpawnObject();
    const LevelSettingsSO* settings = m_levelSettings.get();
    if (!settings || settings->boxSpawnFrequency <= 0.0f) return;
    m_spawnTimer += engine::Time::deltaTime();
    // With a period of 2 s the timer starts at 2, so a first frame of 0.02 s gives 2.02 and a box.
    // The reset drops the excess, so a long frame still yields one box.
    if (m_spawnTimer > settings->boxSpawnFrequency) {
        m_spawnTimer = 0.0f;
        SpawnObject();
    }
}

engine::SceneObject* BoxSpawner::SpawnObject() {
    const engine::SceneObject* box = m_box.get();
    if (!box) {
        // The flag is not cleared again, so a missing template is logged once rather than at each
        // attempt.
        if (!m_reportedNoBox) engine::Log::Error("BoxSpawner on {}: m_box is not set, no boxes are spawned", name());
        m_reportedNoBox = true;
        return nullptr;
    }
    return engine::Instantiate(box, transform()->position(), box->transform()->rotation(), transform()->parent());
}
