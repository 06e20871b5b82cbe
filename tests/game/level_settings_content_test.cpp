// A level asset with values that would make the level impossible or unbounded: one line for it,
// the game still starts and plays, and what it spawns stays bounded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "game/game_manager.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// One row of the table below. The field and value are pasted into the level's JSON as raw text, so
// a value may be a number that no int or float can hold. Rows that leave isError out expect an
// error line.
struct LevelCase {
    std::string name;
    std::string field;       // of content/assets/levels/Level01.json
    std::string value;       // the text put in its place
    std::string expected;    // part of the one line
    bool isError = true;     // else a warning: allowed, but said
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class LevelSettingsContentTest : public testsupport::EngineTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    // Left empty so that no engine starts here: the content folder has to be built from the row's
    // values first, and the test body then calls StartEngine itself.
    void SetUp() override {}
    // The game's content, seen through links, with Level01's asset rewritten.
    void MakeContent(const LevelCase& c) {
        const fs::path real = testsupport::ContentPath();
        // These two are real folders, not links, because Level01.json has to be written inside
        // them without touching the game's own copy.
        fs::create_directories(m_dir / "assets" / "levels");
        // Each of the three loops links all entries at its depth except the one that is replaced.
        // Linking that one too would fail, as create_symlink throws when the path already exists.
        for (const auto& e : fs::directory_iterator(real))
            if (e.path().filename() != "assets") fs::create_symlink(e.path(), m_dir / e.path().filename());
        for (const auto& e : fs::directory_iterator(real / "assets"))
            if (e.path().filename() != "levels") fs::create_symlink(e.path(), m_dir / "assets" / e.path().filename());
        for (const auto& e : fs::directory_iterator(real / "assets" / "levels"))
            if (e.path().filename() != "Level01.json") fs::create_symlink(e.path(), m_dir / "assets" / "levels" / e.path().filename());
        std::ifstream in(real / "assets" / "levels" / "Level01.json");
        std::stringstream text;
        text << in.rdbuf();
        // The pattern takes the value up to the next comma or line end, so the last field of an
        // object works as well. For the row min_score_above_items the text becomes "minScore": 7
        // and whatever follows stays as it was.
        std::string changed = std::regex_replace(text.str(), std::regex("\"" + c.field + "\": [^,\\n]+"), "\"" + c.field + "\": " + c.value);
        // If the field is no longer in the asset, or already has this value, nothing is replaced
        // and the row would test the untouched level.
        ASSERT_NE(changed, text.str()) << c.field;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the engine reads it.
        std::ofstream(m_dir / "assets" / "levels" / "Level01.json") << changed;
    }
    // Must stay declared before m_dir, which is initialised from its path.
    testsupport::TempFolder m_folder{"level"};
    const fs::path m_dir{m_folder.path()};
};

TEST_P(LevelSettingsContentTest, OneLineAndTheGamePlaysBounded) {
    const LevelCase& c = GetParam();
    MakeContent(c);
    StartEngine(m_dir.string());
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    const engine::LogLevel level = c.isError ? engine::LogLevel::Error : engine::LogLevel::Warning;
    EXPECT_EQ(log.CountContaining(level, c.expected), 1) << c.expected;
    // Counts lines by file name as well as by text, so a second complaint about the same asset at
    // this level fails the row.
    EXPECT_EQ(log.CountContaining(level, "Level01.json"), 1);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->GetLevelSettings(), nullptr);
    EXPECT_LE(gm->GetLevelSettings()->numItemsToSpawn, 1000);
    Frames(600);  // ten seconds of play
    ASSERT_TRUE(gm->dropItemsParent);
    EXPECT_LE(gm->dropItemsParent->childCount(), 1000);
}

// Level01 asks for 6 items, so a minScore of 7 is within reach of no player. 1e10 is beyond int,
// and 1e39 is beyond the largest float of about 3.4e38. The last row passes false: an interval of
// 0 is allowed and only warned about.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSettingsContentTest,
    ::testing::Values(
        LevelCase{"items_int_max", "numItemsToSpawn", "2147483647", "\"numItemsToSpawn\": 2147483647 is out of range (1 to 1000)"},
        LevelCase{"items_beyond_int", "numItemsToSpawn", "1e10", "\"numItemsToSpawn\": 10000000000 is out of range"},
        LevelCase{"items_zero", "numItemsToSpawn", "0", "\"numItemsToSpawn\": 0 is out of range (1 to 1000)"},
        LevelCase{"items_negative", "numItemsToSpawn", "-1", "\"numItemsToSpawn\": -1 is out of range"},
        LevelCase{"min_score_above_items", "minScore", "7", "minScore 7 is above numItemsToSpawn 6: the level cannot be passed"},
        LevelCase{"box_interval_beyond_float", "boxSpawnFrequency", "1e39", "\"boxSpawnFrequency\": 1e+39 is out of range"},
        LevelCase{"gate_time_negative", "minGateOpenTime", "-2", "\"minGateOpenTime\": -2 is out of range (0 to 3600)"},
        LevelCase{"no_timed_boxes", "boxSpawnFrequency", "0", "boxSpawnFrequency 0 sends no timed boxes", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
