// Level progress, experience and score: the experience walk in both modes, its events and storage,
// the level count, and the score placements with their bests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/facade/tamber.h"
#include "gameplay_kit/progression/exp_data.h"
#include "gameplay_kit/progression/experience.h"
#include "gameplay_kit/progression/experience_manager.h"
#include "gameplay_kit/progression/game_progress_manager.h"
#include "gameplay_kit/progression/score_manager.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

using namespace engine;
using namespace TBGameplay;

namespace {

// Builds an experience table with one row per level, each pair being the XP target and the reward.
// Level indices start at 0, so three pairs give levels 0 to 2. The tests pass only the raw pointer
// on to Experience and keep the shared pointer in a local or in m_table for as long as the
// component is used.
std::shared_ptr<ExpData> Table(std::vector<std::pair<int, int>> levels) {
    auto data = std::make_shared<ExpData>();
    for (auto [xp, reward] : levels) data->levelData.push_back({xp, reward});
    return data;
}

// The kit fixture booted over a data folder of its own, so stored values survive a restart.
class ProgressionTest : public testsupport::EngineTest {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        StartEngine(testsupport::FixturePath("kit"));
        ASSERT_TRUE(SceneManager::LoadSceneNow("Kit"));
    }
    void Restart() {
        eng().Quit();
        Boot();
    }
    // An object carrying the manager and its Experience, set up before either wakes.
    ExperienceManager* MakeExperience(std::shared_ptr<ExpData> table, bool accumulative, bool saveBetweenBoots) {
        m_table = std::move(table);
        SceneObject* o = SceneObject::Create("Experience");
        o->SetActive(false);
        auto* xp = o->AddComponent<Experience>();
        xp->SetXPData(m_table.get());
        xp->SetAccumulative(accumulative);
        auto* manager = o->AddComponent<ExperienceManager>();
        manager->SetSaveBetweenBoots(saveBetweenBoots);
        o->SetActive(true);
        return manager;
    }

    testsupport::TempDataFolder m_data{"kit-progress"};
    std::shared_ptr<ExpData> m_table;
};

TEST_F(ProgressionTest, ExperienceWalkInBothModes) {
    // lastLevelledUp is the return value of the last grant only, while level, xp and progress
    // describe the state after all grants.
    struct Case {
        const char* name;
        bool accumulative;
        std::vector<int> grants;
        bool lastLevelledUp;
        int level, xp;
        float progress;
    };
    // With targets 100, 250 and 500, a grant of 120 passes the first target in both modes.
    // Accumulative keeps 120 XP and measures between targets: (120 - 100) / (250 - 100) = 0.133.
    // Per level subtracts the target it reached and measures from zero: 20 / 250 = 0.08. Reaching
    // a target exactly counts as passing it.
    const Case cases[] = {
        {"accumulative 120 XP", true, {120}, true, 1, 120, 20.0f / 150.0f},  // about 0.133
        {"per level 120 XP, the excess carries", false, {120}, true, 1, 20, 0.08f},
        {"accumulative exactly on the target", true, {100}, true, 1, 100, 0.0f},
        {"accumulative one short", true, {99}, false, 0, 99, 0.99f},
        {"per level exactly on the target", false, {100}, true, 1, 0, 0.0f},
        {"per level one short", false, {60, 39}, false, 0, 99, 0.99f},
        {"accumulative in steps", true, {60, 60, 200}, true, 2, 320, 70.0f / 250.0f},
        {"negative XP is applied", true, {-30}, false, 0, -30, -0.3f},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh engine, so no object of the case before takes part.
        StartEngine();
        auto table = Table({{100, 10}, {250, 20}, {500, 30}});
        SceneObject* o = SceneObject::Create("Xp");
        o->SetActive(false);
        auto* xp = o->AddComponent<Experience>();
        xp->SetXPData(table.get());
        xp->SetAccumulative(c.accumulative);
        o->SetActive(true);  // wakes with level 0, XP 0
        bool levelled = false;
        for (int grant : c.grants) levelled = xp->GiveXP(grant);
        EXPECT_EQ(levelled, c.lastLevelledUp) << c.name;
        EXPECT_EQ(xp->Level(), c.level) << c.name;
        EXPECT_EQ(xp->CurrentXP(), c.xp) << c.name;
        EXPECT_NEAR(xp->CurrentXPNormalized(), c.progress, 1e-5f) << c.name;
        // MaxLevel is the number of rows, one more than the highest level index, which is 2 here.
        EXPECT_EQ(xp->MaxLevel(), 3) << c.name;
    }
}

// A grant checks the target once, so XP for several levels is worked off by later grants, even
// grants of 0. Within a grant LevelUp comes before XPChanged, and the progress reported already
// belongs to the new level.
TEST_F(ProgressionTest, OneLevelPerGrantAndEventsInOrder) {
    ExperienceManager* manager = MakeExperience(Table({{100, 10}, {250, 20}, {500, 30}, {1000, 40}}), true, false);
    std::vector<std::string> events;
    ExperienceManager::LevelUp().Add([&](int level, int reward) { events.push_back(fmt::format("level {} reward {}", level, reward)); });
    ExperienceManager::XPChanged().Add([&](float progress) { events.push_back(fmt::format("xp {:.3f}", progress)); });

    manager->GiveXP(500);  // three levels' worth: one level-up, the excess stays
    // The reward is that of row 0, the level just finished. Progress is not capped at 1: (500 -
    // 100) / (250 - 100) = 2.667.
    EXPECT_EQ(events, (std::vector<std::string>{"level 1 reward 10", "xp 2.667"}));
    events.clear();
    manager->GiveXP(0);
    manager->GiveXP(0);
    // The total stays 500 while the level moves on: (500 - 250) / (500 - 250) = 1, then (500 -
    // 500) / (1000 - 500) = 0.
    EXPECT_EQ(events, (std::vector<std::string>{"level 2 reward 20", "xp 1.000", "level 3 reward 30", "xp 0.000"}));
    EXPECT_EQ(manager->Level(), 3);
    EXPECT_EQ(manager->CurrentXP(), 500);
}

TEST_F(ProgressionTest, TableEndsAndZeroTargetsHaveDefinedAnswers) {
    // The top level is final: its target reached, no further level-up, the level stays inside the table.
    ExperienceManager* manager = MakeExperience(Table({{100, 10}, {250, 20}}), true, false);
    int levelUps = 0;
    ExperienceManager::LevelUp().Add([&](int, int) { ++levelUps; });
    manager->GiveXP(100);
    // The total is now 250, exactly the target of the last row. No level follows, so only the
    // first grant counts as a level-up.
    manager->GiveXP(150);
    manager->GiveXP(1000);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(manager->Level(), 1);
    EXPECT_EQ(manager->CurrentXP(), 1250);
    EXPECT_FLOAT_EQ(manager->CurrentXPNormalized(), 1150.0f / 150.0f);

    // A level that needs no XP is complete, not a division by zero.
    StartEngine();
    // The first two targets are 0, so both level 0 and the step from level 0 to level 1 have an
    // empty span to divide by. A grant of 0 still levels up, because 0 XP reaches a target of 0.
    auto zero = Table({{0, 5}, {0, 6}, {10, 7}});
    SceneObject* o = SceneObject::Create("Xp");
    o->SetActive(false);
    auto* xp = o->AddComponent<Experience>();
    xp->SetXPData(zero.get());
    o->SetActive(true);
    EXPECT_EQ(xp->CurrentXPNormalized(), 1.0f);
    EXPECT_TRUE(xp->GiveXP(0));
    EXPECT_EQ(xp->CurrentXPNormalized(), 1.0f);  // accumulative, last and current targets both 0
    xp->SetAccumulative(false);
    xp->Init(1, 0);
    EXPECT_EQ(xp->CurrentXPNormalized(), 1.0f);

    // No table, or a stored level beyond it: one error line each, nothing read out of range.
    LogCapture log;
    // The three calls on the component without a table share a single error line, and the Init
    // below adds the second.
    auto* bare = SceneObject::Create("Bare")->AddComponent<Experience>();
    EXPECT_FALSE(bare->GiveXP(50));
    EXPECT_EQ(bare->Level(), 0);
    EXPECT_EQ(bare->GetReward(3), 0);
    xp->Init(7, 3);
    EXPECT_EQ(xp->Level(), 2);
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no experience table"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "level 7 is outside the table (0 to 2), using 2"), 1);
}

TEST_F(ProgressionTest, ExperienceSurvivesARestartOnlyWhenAskedTo) {
    auto table = Table({{100, 10}, {250, 20}, {500, 30}});
    MakeExperience(table, true, true)->GiveXP(130);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(StoredSettings::GetInt("current_level", -1), 1);
    EXPECT_EQ(StoredSettings::GetInt("current_xp", -1), 130);
    Restart();
    ExperienceManager* again = MakeExperience(table, true, true);
    EXPECT_EQ(again->Level(), 1);
    EXPECT_EQ(again->CurrentXP(), 130);
    // The level has to come back together with the XP for this to hold: (130 - 100) / (250 - 100)
    // = 0.2.
    EXPECT_NEAR(again->CurrentXPNormalized(), 0.2f, 1e-6f);

    // Removes the keys written by the first half, which would otherwise make the HasKey checks
    // below fail.
    StoredSettings::DeleteAll();
    Restart();
    ExperienceManager* unsaved = MakeExperience(table, true, false);
    unsaved->GiveXP(130);
    EXPECT_FALSE(StoredSettings::HasKey("current_xp"));
    EXPECT_FALSE(StoredSettings::HasKey("current_level"));
}

TEST_F(ProgressionTest, CompletedLevelsAreCountedAndSaved) {
    EXPECT_EQ(GameProgressManager::Level(), 0);
    GameProgressManager::Instance()->LevelCompleted();
    GameProgressManager::Instance()->LevelCompleted();
    EXPECT_EQ(GameProgressManager::Level(), 2);
    // The count can be read under its key right after LevelCompleted, without a Save call in the
    // test. Save is called explicitly before the restart below.
    EXPECT_EQ(TBCore::Tamber::GetInt("progress_manager_level", 0), 2);
    GameProgressManager::Instance()->SetLevel(7);
    TBCore::Tamber::Save();
    Restart();
    EXPECT_EQ(GameProgressManager::Level(), 7);
}

TEST_F(ProgressionTest, ScoresPlacementsAndBests) {
    ScoreManager* scores = ScoreManager::Instance();
    std::vector<int> changed;
    int placementChanges = 0;
    ScoreManager::ScoreChanged().Add([&](int s) { changed.push_back(s); });
    ScoreManager::PlacementChanged().Add([&] { ++placementChanges; });

    // The placement name is appended to "bestScore" to form the storage key, so this exact
    // spelling is part of the stored data. Changing it would leave existing bests under a key
    // nobody reads.
    EXPECT_EQ(scores->Placement(), "Detaulf");
    scores->AddScore(0);     // announced even when nothing changes
    scores->SetScore(0);     // the same value: silent
    scores->SetScore(120);
    scores->AddScore(-20);
    EXPECT_EQ(changed, (std::vector<int>{0, 120, 100}));
    scores->UpdateScores();  // closes the game silently
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_EQ(scores->Score(), 0);
    EXPECT_EQ(scores->BestScore(), 100);
    EXPECT_EQ(scores->BestSessionScore(), 100);
    EXPECT_EQ(StoredSettings::GetInt("bestScoreDetaulf", 0), 100);

    // The 555 is a marker written past the manager, whose own best is still 100. A score of 100
    // only equals that best, so a rewrite would replace the marker with 100.
    StoredSettings::SetInt("bestScoreDetaulf", 555);  // equal to the best: the stored entry is not rewritten
    scores->SetScore(100);
    scores->UpdateScores();
    EXPECT_EQ(StoredSettings::GetInt("bestScoreDetaulf", 0), 555);

    // Choosing the current placement again does nothing: no event.
    scores->ChangePlacement("Detaulf");
    EXPECT_EQ(placementChanges, 0);
    StoredSettings::SetInt("bestScoreHard", 40);
    // This score is never closed with UpdateScores, so the change of placement drops it and
    // neither best of the new placement shows it.
    scores->SetScore(30);
    scores->ChangePlacement("Hard");  // the score zeroed, that placement's bests loaded, one event
    EXPECT_EQ(placementChanges, 1);
    EXPECT_EQ(scores->Score(), 0);
    EXPECT_EQ(scores->BestScore(), 40);
    EXPECT_EQ(scores->BestSessionScore(), 0);
    scores->SetScore(35);
    scores->UpdateScores();  // below the best, above the run best
    EXPECT_EQ(scores->BestScore(), 40);
    EXPECT_EQ(scores->BestSessionScore(), 35);

    EXPECT_EQ(scores->GetBestScore("Detaulf"), 555);  // read from storage for another placement
    // A null name means the current placement, here "Hard" with 40. A placement without a stored
    // entry answers 0.
    EXPECT_EQ(scores->GetBestScore(nullptr), 40);
    EXPECT_EQ(scores->GetBestScore("Never played"), 0);

    scores->ChangePlacement("Detaulf");  // the run best of the default placement came back from memory
    EXPECT_EQ(scores->BestSessionScore(), 100);
    EXPECT_EQ(scores->BestScore(), 555);
    Restart();  // the run bests are gone, the stored bests stay
    ScoreManager::Instance()->ChangePlacement("Hard");
    EXPECT_EQ(ScoreManager::Instance()->BestScore(), 40);
    EXPECT_EQ(ScoreManager::Instance()->BestSessionScore(), 0);
}

}  // namespace
