/*
 * Registers the experience table and its level entries with the type registry, binding the field
 * names used in content to the struct members.
 */
#include "gameplay_kit/progression/exp_data.h"

ENGINE_REGISTER_TYPE(TBGameplay::ExpData::LevelData, "ExpData.LevelData");
ENGINE_REGISTER_TYPE(TBGameplay::ExpData, "ExpData");

namespace TBGameplay {

void ExpData::LevelData::Reflect(engine::TypeBuilder<LevelData>& t) {
    t.Field("nextLevelXP", &LevelData::nextLevelXP).Field("reward", &LevelData::reward);
}

void ExpData::Reflect(engine::TypeBuilder<ExpData>& t) { t.Field("levelData", &ExpData::levelData); }

}  // namespace TBGameplay
