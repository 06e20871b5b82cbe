#pragma once
// ExpData: an experience table (content/assets/), one entry per level, index = level (0-based).
//   { "type": "ExpData", "levelData": [ { "nextLevelXP": 100, "reward": 10 }, { "nextLevelXP": 250, "reward": 20 } ] }
#include <vector>

#include "platform/content/type_registry.h"
#include "platform/scene/data_asset.h"

namespace TBGameplay {

class ExpData : public engine::DataAsset {
public:
    struct LevelData {
        int nextLevelXP = 0;  // the target that completes this level (running total when accumulative)
        int reward = 0;       // announced when this level is completed
        static void Reflect(engine::TypeBuilder<LevelData>& t);
    };

    std::vector<LevelData> levelData;
    static void Reflect(engine::TypeBuilder<ExpData>& t);
};

}  // namespace TBGameplay
