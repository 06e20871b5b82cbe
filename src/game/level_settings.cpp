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

int LevelSettingsSO::StarsForScore(int score) const {
    if (numItemsToSpawn <= 0) return 0;
    // The game screen lights a star 0.005 of the bar before its limit, in order (GameScreen::UpdateStars).
    const float fill = static_cast<float>(score) / static_cast<float>(numItemsToSpawn);
    int stars = 0;
    for (float limit : starLimits) {
        if (limit - 0.005f > fill) break;
        ++stars;
    }
    return stars;
}
