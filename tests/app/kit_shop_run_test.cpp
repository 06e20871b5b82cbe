// The kit's shop scene run as the program, through real restarts: what a shopper earns and buys is
// there in the next run, and money earned while away is offered after a long enough pause.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/engine.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/stored_bucket.h"
#include "support/temp_folder.h"
#include "platform/front_end_display.h"

namespace fs = std::filesystem;

namespace {

// The test's engine is there only to read the stored settings the program left.
class KitShopRunTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove(Printed());
    }

    // beltdrop --headless --scene KitShop with a script of the fixture folder and more options; the exit code.
    // What it prints is in the file Printed().
    int Run(const std::string& script, const std::string& more) const {
        std::string command = std::string(BELTDROP_BINARY) + " --headless --quiet --scene KitShop --data-dir " + m_data.path() +
                              " --script " + testsupport::FixturePath("kit_shop_scripts/" + script) + " " + more + " >" + Printed() +
                              " 2>/dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    struct Stored {
        nlohmann::json kit;  // the kit's bucket table
        std::string gems;    // the resource's own entry
    };
    Stored Read() const {
        engine::StoredSettings::Open(m_data.path());
        Stored s{testsupport::StoredBucketTable("BUCKET_GAMEPLAYSUBMODULE"), engine::StoredSettings::GetString("Resource_gems", "(none)")};
        engine::StoredSettings::Close();
        return s;
    }
    std::string Printed() const { return m_data.path() + ".out"; }
    std::string PrintedText() const {
        std::ifstream in(Printed());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    testsupport::TempFolder m_data{"kitshop"};
};

// The script taps the coin button twelve times (a coin each; the tenth finds a gem), then buys
// "Tap power" for $10; the next run's single tap earns the two coins of level 1.
TEST_F(KitShopRunTest, MoneyGemsAndUpgradeLevelsOutliveTheProgram) {
    ASSERT_EQ(Run("earn_and_buy.json", "--frames 180"), 0);
    Stored first = Read();
    ASSERT_TRUE(first.kit.is_object()) << "no kit bucket";
    EXPECT_EQ(first.kit.value("simple_bank_money", ""), "2");
    EXPECT_EQ(first.kit.value("upgrade_manager_upgradeTapPower", -1), 1);
    EXPECT_EQ(first.kit.value("upgrade_purchasedTapPower", -1), 1);
    EXPECT_FALSE(first.kit.contains("upgrade_manager_upgradeGemFinder"));  // never bought: nothing stored
    EXPECT_EQ(first.gems, "1");
    EXPECT_NE(PrintedText().find("bought Tap power, level 2, $2 left\n"), std::string::npos) << PrintedText();

    ASSERT_EQ(Run("one_tap.json", "--frames 60"), 0);
    EXPECT_NE(PrintedText().find("shop opens with $2, 1 gem, Tap power level 2, Gem finder level 1, Idle earnings level 1\n"),
              std::string::npos)
        << PrintedText();
    Stored second = Read();
    EXPECT_EQ(second.kit.value("simple_bank_money", ""), "4");
    EXPECT_EQ(second.kit.value("upgrade_manager_upgradeTapPower", -1), 1);
    EXPECT_EQ(second.gems, "1");
}

// "Idle earnings" at level 0 earns 10 a minute; the script taps where the pop-up's collect button is.
TEST_F(KitShopRunTest, APauseLongerThanAMinuteOffersTheEarningsAndCollectPaysThem) {
    struct Case {
        long long away;
        const char* money;
        const char* shown;  // the amount in the scene's lines about the pop-up, none when nothing is offered
    };
    for (Case c : {Case{600, "100", "$100"}, Case{61, "10", "$10"}, Case{60, "0", nullptr}, Case{3 * 3600, "1200", "$1,200"}}) {
        fs::remove_all(m_data.path());
        fs::create_directories(m_data.path());
        ASSERT_EQ(Run("collect.json", "--pause-at 1 --away " + std::to_string(c.away) + " --frames 180"), 0) << c.away;
        Stored s = Read();
        ASSERT_TRUE(s.kit.is_object()) << c.away;
        EXPECT_EQ(s.kit.value("simple_bank_money", "0"), c.money) << c.away;
        EXPECT_TRUE(s.kit.contains("while_away_time_stamp")) << c.away;
        const std::string printed = PrintedText();
        if (c.shown) {
            EXPECT_NE(printed.find(std::string("offline earnings pop-up offers ") + c.shown + "\n"), std::string::npos) << printed;
            EXPECT_NE(printed.find(std::string("collected ") + c.shown + "\n"), std::string::npos) << printed;
        } else {
            EXPECT_EQ(printed.find("offline earnings"), std::string::npos) << printed;
        }
    }
}

TEST_F(KitShopRunTest, TheBuiltInShopperEarnsAndBuysEveryUpgrade) {
    std::string command = std::string(BELTDROP_BINARY) + " --headless --quiet --scene KitShop --autoplay --frames 3600 --data-dir " + m_data.path() +
                          " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Stored s = Read();
    ASSERT_TRUE(s.kit.is_object());
    for (const char* upgrade : {"TapPower", "GemFinder", "IdleEarnings"})
        EXPECT_GE(s.kit.value(std::string("upgrade_manager_upgrade") + upgrade, 0), 1) << upgrade;
    EXPECT_NE(s.gems, "(none)");
    EXPECT_TRUE(s.kit.contains("simple_bank_money"));
}

TEST_F(KitShopRunTest, OutputIntoAClosedPipeDoesNotEndTheRunBeforeItsSave) {
    // `true` reads nothing and exits at once: every line the shop prints goes into a closed pipe.
    std::string command = std::string(BELTDROP_BINARY) + " --headless --scene KitShop --data-dir " + m_data.path() + " --script " +
                          testsupport::FixturePath("kit_shop_scripts/earn_and_buy.json") + " --frames 180 2>/dev/null | true";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Stored s = Read();
    ASSERT_TRUE(s.kit.is_object()) << "nothing stored";
    EXPECT_EQ(s.kit.value("simple_bank_money", ""), "2");
    EXPECT_EQ(s.kit.value("upgrade_manager_upgradeTapPower", -1), 1);
}

TEST_F(KitShopRunTest, AwayNeedsAPause) {
    std::string command = std::string(BELTDROP_BINARY) + " --headless --scene KitShop --away 100 --data-dir " + m_data.path() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
}

// In a window: five taps on the coin button, a ten-minute absence at 2 s, Collect at 3.2 s.
class KitShopWindowTest : public testsupport::DisplayTest {};

TEST_F(KitShopWindowTest, TheShopPlaysInTheWindowAndItsPopUpPays) {
    if (RanInChild()) return;
    testsupport::TempFolder folder("kitshop-window");
    const std::string& data = folder.path();
    std::string command = std::string(BELTDROP_BINARY) + " --quiet --scene KitShop --window 270x480 --pause-at 2 --away 600 --frames 420" +
                          " --script " + testsupport::FixturePath("kit_shop_scripts/window_collect.json") + " --data-dir " + data +
                          " --screenshot " + data + "/shot.png >/dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::exists(data + "/shot.png"));
    StartEngine();
    engine::StoredSettings::Open(data);
    nlohmann::json kit = testsupport::StoredBucketTable("BUCKET_GAMEPLAYSUBMODULE");
    engine::StoredSettings::Close();
    ASSERT_TRUE(kit.is_object());
    EXPECT_EQ(kit.value("simple_bank_money", ""), "105");
}

}  // namespace
