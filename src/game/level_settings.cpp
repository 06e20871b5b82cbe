#include "game/level_settings.h"

ENGINE_REGISTER_TYPE(LevelSettingsSO, "LevelSettingsSO");

void LevelSettingsSO::Reflect(engine::TypeBuilder<LevelSettingsSO>& t) {
    t.Field("numItemsToSpawn", &LevelSettingsSO::numItemsToSpawn)
        .Field("minScore", &LevelSettingsSO::minScore)
        .Field("levelPrefab", &LevelSettingsSO::levelPrefab)
        .Field("minGateOpenTime", &LevelSettingsSO::minGateOpenTime)
        .Field("boxSpawnFrequency", &LevelSettingsSO::boxSpawnFrequency)
        .Field("starLimits", &LevelSettingsSO::starLimits)
        .Field("gameoverCameraAnimName", &LevelSettingsSO::gameoverCameraAnimName)
        .Field("gameoverOutroAnimName", &LevelSettingsSO::gameoverOutroAnimName)
        .Field("FTUEName", &LevelSettingsSO::FTUEName);
}

std::string LevelSettingsSO::levelName() const {
    engine::SceneObject* prefab = levelPrefab.get();
    return prefab ? prefab->name() : std::string();
}
