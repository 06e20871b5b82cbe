/*
 * Describes a level's data to the loader, checks that its values make sense together, and turns a
 * score into a star count. Field ranges limit single values, while the Validate callback compares
 * fields with each other. StarsForScore depends on the ascending star limits which that callback
 * checks.
 */
#include "game/level_settings.h"

#include <fmt/format.h>

#include "platform/content/load_context.h"

ENGINE_REGISTER_TYPE(LevelSettingsSO, "LevelSettingsSO");

// The range of boxSpawnFrequency extends below zero because zero or less is a valid setting that
// means no timed boxes.
void LevelSettingsSO::Reflect(engine::TypeBuilder<LevelSettingsSO>& t) {
    t.Field("numItemsToSpawn", &LevelSettingsSO::numItemsToSpawn, engine::FieldRange::Count())
        .Field("minScore", &LevelSettingsSO::minScore, engine::FieldRange::Amount())
        .Field("levelPrefab", &LevelSettingsSO::levelPrefab)
        .Field("minGateOpenTime", &LevelSettingsSO::minGateOpenTime, engine::FieldRange::Duration())
        .Field("boxSpawnFrequency", &LevelSettingsSO::boxSpawnFrequency, engine::FieldRange::Between(-engine::FieldRange::kMaxSeconds, engine::FieldRange::kMaxSeconds))
        .Field("starLimits", &LevelSettingsSO::starLimits, engine::FieldRange::Fraction())
        .Field("gameoverCameraAnimName", &LevelSettingsSO::gameoverCameraAnimName)
        .Field("gameoverOutroAnimName", &LevelSettingsSO::gameoverOutroAnimName)
        .Field("FTUEName", &LevelSettingsSO::FTUEName)
        .Validate([](const LevelSettingsSO& s, engine::LoadContext& ctx) {
            // Values each within range that together make a level that cannot be passed.
            if (s.minScore > s.numItemsToSpawn)
                ctx.Error(fmt::format("minScore {} is above numItemsToSpawn {}: the level cannot be passed", s.minScore, s.numItemsToSpawn));
            // Allowed (it switches timed boxes off, as tests and development keys use), but said.
            if (s.boxSpawnFrequency <= 0.0f && s.minScore > 0)
                ctx.Warning(fmt::format("boxSpawnFrequency {} sends no timed boxes, so minScore {} can only be reached with boxes from elsewhere",
                                        s.boxSpawnFrequency, s.minScore));
            // Starts at the second limit, so an empty or single-entry list passes. Equal
            // neighbours pass too; only a drop, such as 0.75 followed by 0.5, is an error.
            for (size_t i = 1; i < s.starLimits.size(); ++i)
                if (s.starLimits[i] < s.starLimits[i - 1]) {
                    // One message covers the whole list, so the check stops at the first drop.
                    ctx.Error("starLimits must be in ascending order");
                    break;
                }
        });
}

std::string LevelSettingsSO::levelName() const {
    engine::SceneObject* prefab = levelPrefab.get();
    return prefab ? prefab->name() : std::string();
}

int LevelSettingsSO::StarsForScore(int score) const {
    // Also keeps the division below away from a zero item count.
    if (numItemsToSpawn <= 0) return 0;
    // The game screen lights a star 0.005 of the bar before its limit, in order (GameScreen::UpdateStars).
    const float fill = static_cast<float>(score) / static_cast<float>(numItemsToSpawn);
    int stars = 0;
    for (float limit : starLimits) {
        // Stopping at the first limit not reached is right only for ascending limits. The 0.005
        // must stay equal to GameScreen::PIXEL_EPSILON, or this count and the lit stars would
        // disagree.
        if (limit - 0.005f > fill) break;
        ++stars;
    }
    return stars;
}
