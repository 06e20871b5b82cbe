#pragma once
// LevelSettingsSO: one level's data asset (content/assets/levels/LevelNN.json).
//   { "type": "LevelSettingsSO", "numItemsToSpawn": 12, "minScore": 8, "levelPrefab": "res:Dioramas/Level01",
//     "minGateOpenTime": 0.5, "boxSpawnFrequency": 0, "starLimits": [0.5, 0.75, 1.0],
//     "gameoverCameraAnimName": "CameraLevelComplete", "gameoverOutroAnimName": "", "FTUEName": "FTUE_Base" }
#include <string>
#include <vector>

#include "platform/content/type_registry.h"
#include "platform/scene/data_asset.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

class LevelSettingsSO : public engine::DataAsset {
public:
    int numItemsToSpawn = 0;                       // items spawned; the bar's denominator; drops that end the level
    int minScore = 0;                              // least score that passes
    engine::Ref<engine::SceneObject> levelPrefab;  // only its name is used: the level name
    float minGateOpenTime = 0.0f;                  // seconds a belt / gate keeps going after release
    float boxSpawnFrequency = 0.0f;                // seconds between timed spawns; <= 0: off
    std::vector<float> starLimits;                 // ascending bar fractions at which stars light
    std::string gameoverCameraAnimName;            // main camera's animator state played on a pass
    std::string gameoverOutroAnimName;             // state played on the "Outro" object on a pass
    std::string FTUEName = "FTUE_Base";            // the level's tutorial hint object

    std::string levelName() const;                 // levelPrefab's name ("" when unset)
    int StarsForScore(int score) const;            // stars a bar at score / numItemsToSpawn has lit, as the game screen lights them
    static void Reflect(engine::TypeBuilder<LevelSettingsSO>& t);
};
