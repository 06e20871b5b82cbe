// The kit's league scene run as the program with its script, through a real restart: the same
// rounds on every run, and the bests of both boards and the experience kept for the next run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The test's engine is there only to read the stored settings the program left.
class KitLeagueRunTest : public testsupport::EngineTest {
protected:

    // The scene's own lines ("KitLeague: ...") of a headless run with the scene's script.
    std::string Run() const {
        const std::string command = std::string(BELTDROP_BINARY) + " --headless --scene KitLeague --data-dir " + m_data.path() + " --script " +
                                    testsupport::ContentPath() + "/scripts/KitLeague.json --frames 420 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string lines;
        std::array<char, 512> buffer{};
        while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
            if (std::string(buffer.data()).rfind("KitLeague: ", 0) == 0) lines += buffer.data();
        return lines;
    }
    int Stored(const char* key) const {
        engine::StoredSettings::Open(m_data.path());
        const int value = engine::StoredSettings::GetInt(key, -1);
        engine::StoredSettings::Close();
        return value;
    }
    testsupport::TempFolder m_data{"kitleague"};
};

TEST_F(KitLeagueRunTest, RoundsRepeatAndBestsAndExperienceOutliveTheProgram) {
    const std::string first = Run();
    // Classic: 3 taps, then 8; Blitz (taps count double): 3; Classic again: 2 taps from the keyboard.
    EXPECT_NE(first.find("start: 12 contestants, level 1, 0 XP, best Classic 0, best Blitz 0"), std::string::npos) << first;
    EXPECT_NE(first.find("round 1: You +15, 15 pts, rank 11 of 12, best 15, run best 15, level 1"), std::string::npos) << first;
    EXPECT_NE(first.find("level up to 2 (reward 10)"), std::string::npos) << first;
    EXPECT_NE(first.find("round 2: You +40, 55 pts"), std::string::npos) << first;
    EXPECT_NE(first.find("round 3: You +30, 85 pts, rank 7 of 12, best 30, run best 30"), std::string::npos) << first;
    EXPECT_NE(first.find("round 4: You +10, 95 pts, rank 6 of 12, best 40, run best 40, level 2"), std::string::npos) << first;
    EXPECT_EQ(Stored("bestScoreDetaulf"), 40);
    EXPECT_EQ(Stored("bestScoreBlitz"), 30);
    EXPECT_EQ(Stored("current_level"), 1);
    EXPECT_EQ(Stored("current_xp"), 95);

    const std::string second = Run();
    EXPECT_NE(second.find("start: 12 contestants, level 2, 95 XP, best Classic 40, best Blitz 30"), std::string::npos) << second;
    // The run bests start again; the stored best of 40 stays above this run's 15.
    EXPECT_NE(second.find("round 1: You +15, 15 pts, rank 11 of 12, best 40, run best 15, level 3"), std::string::npos) << second;
    EXPECT_EQ(Stored("current_xp"), 190);
    EXPECT_EQ(Stored("current_level"), 3);

    fs::remove_all(m_data.path());
    fs::create_directories(m_data.path());
    EXPECT_EQ(Run(), first);  // a fresh start plays the same
}

}  // namespace
