#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "game/screen_watch.h"
#include "game/tutorial/ftue.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/input/input_driver.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"
#include "user_interface/screen_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevelOneRecord = "Level01_FTUE_Base";
constexpr glm::vec2 kTouchArea{540, 700};  // on the touch area, below the game screen's bar

// The game's own content copied to a temporary folder with the hint holder placed in the dioramas
// of levels one and two, as every level carries it; a data folder of its own, reopened by Restart.
class TutorialTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        fs::copy(testsupport::ContentPath(), m_content, fs::copy_options::recursive);
        for (const char* level : {"Level01", "Level02"}) AddHintHolder(m_content + "/resources/Dioramas/" + level + ".json");
        Launch();
    }

    static void AddHintHolder(const std::string& diorama) {
        std::ifstream in(diorama);
        nlohmann::json level = nlohmann::json::parse(in);
        for (const auto& child : level["children"])
            if (child.value("name", "") == "Hints") return;  // already there
        level["children"].push_back({{"name", "Hints"}, {"prefab", "res:Prefabs/Hints/Hints"}});
        std::ofstream(diorama) << level.dump(1);
    }
    void Launch() {
        StartEngine(m_content);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        gm = GameManager::Instance();
        ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen", 5));
    }
    // The program ends (stored settings flushed at quit) and starts again over the same data folder.
    void Restart() {
        eng().Quit();
        StopEngine();
        m_data.Reopen();
        Launch();
    }
    engine::SceneObject* Hint(const char* name) const {
        engine::Transform* t = gm->currentLevelObject()->transform()->Find(std::string("Hints/") + name);
        return t ? t->gameObject() : nullptr;
    }
    void Hold(int frames = 3) {
        engine::InputDriver::Press(kTouchArea);
        Frames(frames);
        engine::InputDriver::Release();
        Frames(2);
    }

    testsupport::TempFolder m_root{"hints"};
    testsupport::TempDataFolder m_data{"hints-data"};
    const std::string m_content = m_root.file("content");
    GameManager* gm = nullptr;
};

TEST_F(TutorialTest, HintShowsOnceAndNeverAgainAfterARestart) {
    ASSERT_NE(Hint("FTUE_Base"), nullptr);
    EXPECT_TRUE(Hint("FTUE_Base")->activeSelf());
    EXPECT_FALSE(Hint("FTUE_Gate")->activeSelf());  // only the hint the level names
    EXPECT_FALSE(engine::StoredSettings::HasKey(kLevelOneRecord));

    Hold();
    EXPECT_FALSE(Hint("FTUE_Base")->activeSelf());
    EXPECT_EQ(engine::StoredSettings::GetInt(kLevelOneRecord, 0), 1);
    EXPECT_FALSE(engine::StoredSettings::HasUnsavedChanges());  // written out at once

    gm->ReloadLevel();  // the same level name and hint share the record
    testsupport::RunUntilTopScreen("GameScreen", 5);
    Frames(1);
    EXPECT_FALSE(Hint("FTUE_Base")->activeSelf());

    Restart();
    EXPECT_EQ(gm->currentLevelObject()->name(), "Level01");
    EXPECT_FALSE(Hint("FTUE_Base")->activeSelf());
    Hold();
    EXPECT_EQ(engine::StoredSettings::GetInt(kLevelOneRecord, 0), 1);
}

TEST_F(TutorialTest, EachLevelHasItsOwnRecord) {
    Hold();
    gm->LoadNextLevel();
    Frames(1);
    ASSERT_EQ(gm->currentLevelObject()->name(), "Level02");
    EXPECT_TRUE(Hint("FTUE_Base")->activeSelf());
    EXPECT_FALSE(engine::StoredSettings::HasKey("Level02_FTUE_Base"));
    // GameStarted again for the same level: the same hint, switched on again, nothing else.
    GameplayEvents::SendGameStartedEvent();
    EXPECT_TRUE(Hint("FTUE_Base")->activeSelf());
    EXPECT_FALSE(Hint("FTUE_Gate")->activeSelf());
    EXPECT_FALSE(engine::StoredSettings::HasKey("Level02_FTUE_Base"));
    Hold();
    EXPECT_EQ(engine::StoredSettings::GetInt("Level02_FTUE_Base", 0), 1);
}

// The next level is loaded under the transition's cover: its hint comes with its game screen.
TEST_F(TutorialTest, TheNextLevelsHintAppearsWithItsGameScreen) {
    Hold();
    for (int i = 0; i < gm->GetCurrentLevelsMinScore(); ++i) gm->IncrementScore();
    gm->CompleteLevel();
    int frames = 0;
    while (gm->currentLevelObject()->name() != "Level02" && frames++ < 900) Frames(1);
    ASSERT_EQ(gm->currentLevelObject()->name(), "Level02");
    int coveredFrames = 0;
    while (testsupport::TopScreen() == "TransitionScreen" && frames++ < 900) {
        EXPECT_FALSE(Hint("FTUE_Base")->activeSelf()) << "frame " << coveredFrames;
        ++coveredFrames;
        Frames(1);
    }
    EXPECT_GT(coveredFrames, 30);  // the level was loaded well before the cover went
    ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen", 5));
    Frames(1);
    EXPECT_TRUE(Hint("FTUE_Base")->activeSelf());
}

TEST_F(TutorialTest, PressesWhileTouchInputIsOffDoNotDismissTheHint) {
    gm->GetTouchAreaInput()->DisableInput();
    Hold();
    EXPECT_TRUE(Hint("FTUE_Base")->activeSelf());
    EXPECT_FALSE(engine::StoredSettings::HasKey(kLevelOneRecord));
}

TEST_F(TutorialTest, UnmatchedHintNamesAndEmptyHolders) {
    // A hint holder that has seen no GameStarted: a press hides the first hint and records nothing.
    engine::SceneObject* late = engine::Instantiate(engine::Resources::Load("Prefabs/Hints/Hints"));
    FTUE* ftue = late->GetComponent<FTUE>();
    ftue->FTUEObjects[0]->SetActive(true);
    engine::StoredSettings::DeleteAll();
    Hold();
    EXPECT_FALSE(ftue->FTUEObjects[0]->activeSelf());
    EXPECT_EQ(ftue->currentFTUEName(), "");
    EXPECT_FALSE(engine::StoredSettings::HasKey("_FTUE_Base"));

    // A level naming a hint no holder has: the first entry is shown.
    LevelSettingsSO* settings = gm->GetLevelSettings();
    const std::string kept = settings->FTUEName;
    settings->FTUEName = "FTUE_Nowhere";
    GameplayEvents::SendGameStartedEvent();
    settings->FTUEName = kept;
    EXPECT_EQ(ftue->currentFTUEIndex(), 0);
    EXPECT_TRUE(ftue->FTUEObjects[0]->activeSelf());
    EXPECT_EQ(ftue->currentFTUEName(), "Level01_FTUE_Nowhere");

    // A holder without hints shows nothing and does not fail.
    engine::LogCapture log;
    engine::SceneObject* empty = engine::SceneObject::Create("EmptyHints");
    FTUE* none = empty->AddComponent<FTUE>();
    GameplayEvents::SendGameStartedEvent();
    Hold();
    EXPECT_EQ(none->currentFTUEName(), "Level01_FTUE_Base");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Two runs of the program itself over one data folder: the first run's press is on disk for the next.
TEST_F(TutorialTest, TheRecordOutlivesTheProgram) {
    m_engine.reset();
    engine::StoredSettings::Close();
    const std::string script = m_root.file("press.json");
    std::ofstream(script) << R"({ "events": [ { "t": 1.0, "press": [540, 700] }, { "t": 1.3, "release": true } ] })";
    auto run = [&](const std::string& data, const std::string& extra) {
        std::string command = std::string(BELTDROP_BINARY) + " --headless --quiet --frames 150 --content " + m_content +
                              " --data-dir " + data + " " + extra + " >/dev/null 2>&1 </dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto stored = [](const std::string& data) {
        engine::StoredSettings::Open(data);
        int value = engine::StoredSettings::GetInt(kLevelOneRecord, 0);
        engine::StoredSettings::Close();
        return value;
    };
    const std::string untouched = m_root.file("untouched");
    ASSERT_EQ(run(untouched, ""), 0);
    EXPECT_EQ(stored(untouched), 0);  // shown, never dismissed: nothing recorded
    ASSERT_EQ(run(m_data.path(), "--script " + script), 0);
    EXPECT_EQ(stored(m_data.path()), 1);
    ASSERT_EQ(run(m_data.path(), ""), 0);
    EXPECT_EQ(stored(m_data.path()), 1);

    // The next start over that folder does not show the hint.
    engine::StoredSettings::Open(m_data.path());
    Launch();
    EXPECT_FALSE(Hint("FTUE_Base")->activeSelf());
}

}  // namespace
