// The kit's economy: cost and value curves, bank, resources, upgrades, the upgrade button and the
// offline earnings, on the kit fixture (start-up services, a core canvas, one upgrade button).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/facade/tamber.h"
#include "gameplay_kit/economy/offline_earnings_pop_up.h"
#include "gameplay_kit/economy/resources_manager.h"
#include "gameplay_kit/economy/simple_bank.h"
#include "gameplay_kit/economy/upgrade_button.h"
#include "gameplay_kit/economy/upgrade_data.h"
#include "gameplay_kit/economy/upgrade_manager.h"
#include "platform/content/resources.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

using namespace engine;
using namespace TBGameplay;
using TBCore::Tamber;

namespace {

// The upper end at which both the exponential cost and the bank balance are expected to stop.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// A curve left out stays value-initialised and yields 0, so a test can name only the curve it is
// about. Tests pass the raw pointer from get() to the upgrade manager, so the returned shared_ptr
// has to live as long as that manager uses it.
std::shared_ptr<UpgradeData> Curves(UpgradeCost cost, UpgradeValue value = {}) {
    auto data = std::make_shared<UpgradeData>();
    data->SetUpgradeCostObject(cost);
    data->SetUpgradeValueObject(value);
    return data;
}

TEST(UpgradeCurvesTest, CostAndValueCurves) {
    struct Case {
        const char* name;
        std::shared_ptr<UpgradeData> data;
        int level;
        std::int64_t cost;
        float value;
    };
    // The initialiser order is exponential flag, quadratic flag, base, then growth or step. With
    // both flags false the curve is linear.
    const UpgradeCost exponential{true, false, 100, 1.15f};
    const UpgradeCost quadratic{false, true, 20, 2.5f};
    const UpgradeCost linear{false, false, 10, 2.9f};
    // Truncation differs by curve. A linear step is cut to a whole number first, so 5.5 counts as
    // 5 and 0.5 as 0, while a quadratic factor keeps its fraction: 1 + 0.5 x 16 = 9. In the last
    // row both flags are set, and 100 x 2^2 = 400 shows the exponential branch; the quadratic one
    // would give 2 x 4 + 100 = 108.
    const Case cases[] = {
        // The power is truncated before the multiplication: the price rises in steps.
        {"exponential cost, level 0", Curves(exponential), 0, 100, 0},
        {"exponential cost, level 4 (1.15^4 = 1.75)", Curves(exponential), 4, 100, 0},
        {"exponential cost, level 5 (1.15^5 = 2.01)", Curves(exponential), 5, 200, 0},
        {"exponential cost, level 10 (1.15^10 = 4.05)", Curves(exponential), 10, 400, 0},
        {"quadratic cost, level 3: 2.5 x 9 + 20 truncated", Curves(quadratic), 3, 42, 0},
        {"linear cost, level 3: 10 + 3 x 2 (2.9 steps by 2)", Curves(linear), 3, 16, 0},
        {"linear cost, level 0", Curves(linear), 0, 10, 0},
        {"exponential cost beyond the range stops at its end", Curves({true, false, 1000, 10.0f}), 30, kMax, 0},
        {"exponential value 2 x 2^3", Curves({}, {true, false, 2, 2}), 3, 0, 16},
        {"exponential value 2 x trunc(1.15^4)", Curves({}, {true, false, 2, 1.15f}), 4, 0, 2},
        {"quadratic value 1 + 0.5 x 16", Curves({}, {false, true, 1, 0.5f}), 4, 0, 9},
        {"linear value 3 + 4 x 5", Curves({}, {false, false, 3, 5.5f}), 4, 0, 23},
        {"linear value step 0.5 adds nothing, level 1", Curves({}, {false, false, 7, 0.5f}), 1, 0, 7},
        {"linear value step 0.5 adds nothing, level 50", Curves({}, {false, false, 7, 0.5f}), 50, 0, 7},
        {"exponential is tested first", Curves({true, true, 100, 2}, {true, true, 1, 3}), 2, 400, 9},
    };
    for (const Case& c : cases) {
        // Both curves are checked in every row, so a row about one curve also confirms that the
        // default of the other gives 0.
        EXPECT_EQ(c.data->GetCost(c.level), c.cost) << c.name;
        EXPECT_FLOAT_EQ(c.data->GetValue(c.level), c.value) << c.name;
    }
}

TEST(UpgradeCurvesTest, FormattedCostAndBenefit) {
    // A step of 0 keeps the numbers independent of the level, leaving only the formatting under
    // test.
    auto curves = Curves({false, false, 1234, 0}, {false, false, 1.5f, 0});
    UpgradeData& data = *curves;
    EXPECT_EQ(data.GetName(), "override me");
    EXPECT_EQ(data.GetCostFormatted(0, "#,##0"), "$1,234");
    EXPECT_EQ(data.GetValueFormatted(0), "1.5s");
    // The new curve shows in the very next call, and a whole number is written without a decimal
    // point.
    data.SetUpgradeValueObject({false, false, 2, 0});
    EXPECT_EQ(data.GetValueFormatted(0), "2s");
    data.SetUpgradeValueObject({false, false, 1.0f / 3.0f, 0});
    EXPECT_EQ(data.GetValueFormatted(0), "0.3333333s");  // seven significant digits at most
    // Both the "$" and the "s" belong to the default format strings, so replacing those removes
    // them. The value of one third set above is still in place for the last check.
    data.SetCostFormatString("{0} coins");
    data.SetBenefitFormatString("x{0}");
    data.SetUpgradeCostObject({false, false, 1234567, 0});
    EXPECT_EQ(data.GetCostFormatted(0, "#,##0"), "1,234,567 coins");
    EXPECT_EQ(data.GetValueFormatted(0), "x0.3333333");
}

// The kit fixture booted, with a data folder of its own and the device clock frozen.
class EconomyTest : public testsupport::EngineTest {
protected:
    static constexpr std::int64_t kStart = 1767225600;  // 2026-01-01 00:00:00 UTC, in seconds

    // The clock is frozen before the engine starts, so that start-up already sees kStart. Clock
    // takes milliseconds, hence the factor of 1000.
    void SetUp() override {
        Clock::SetForTests(kStart * 1000);
        Boot();
    }
    // The engine stops while the clock is still frozen. The override is static state, so it has to
    // be lifted here or it would carry over into the next test.
    void TearDown() override {
        StopEngine();
        Clock::UseSystemTime();
    }
    // A fresh engine over the same stored settings: the program started again.
    void Boot() {
        StartEngine(testsupport::FixturePath("kit"));
        // A failed assertion leaves only Boot. During SetUp, GoogleTest then skips the test body,
        // but a test that calls Restart carries on after it.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Kit"));
    }
    // Quit comes first because stored settings are flushed there. Upgrades and resources have to
    // be registered again afterwards; tests that read them after a restart do so.
    void Restart() {
        eng().Quit();
        Boot();
    }
    // These accessors ask for the instance on each call instead of keeping a pointer, so they can
    // be used on both sides of a Restart.
    static SimpleBank* Bank() { return SimpleBank::Instance(); }
    static ResourcesManager* Resources() { return ResourcesManager::Instance(); }
    static UpgradeManager* Upgrades() { return UpgradeManager::Instance(); }

    // Built with the fixture before SetUp and destroyed after TearDown, so the folder outlives
    // each engine started over it.
    testsupport::TempDataFolder m_data{"kit-economy"};
};

TEST_F(EconomyTest, TheBankStartsAtZeroAnnouncesEveryChangeAndStoresIt) {
    std::vector<std::int64_t> seen;
    // The listener is added before the test first calls Bank(), so the initial 0 is collected as
    // the first entry.
    SimpleBank::MoneyValueChanged().Add([&](std::int64_t money) {
        // The first announcement is the starting balance, not a change, so it is exempt. The
        // default of 12345 matches none of the announced amounts, which makes a missing key fail
        // the comparison.
        if (!seen.empty()) EXPECT_EQ(Tamber::GetLong("simple_bank_money", 12345), money);  // a change is stored before it is announced
        seen.push_back(money);
    });
    EXPECT_EQ(Bank()->Money(), 0);
    EXPECT_EQ(seen, std::vector<std::int64_t>{0});  // once, at Init

    Bank()->AddMoney(20);
    EXPECT_TRUE(Bank()->CanAfford(20));
    EXPECT_FALSE(Bank()->CanAfford(21));
    // The count stays at two, for the initial 0 and the 20.
    EXPECT_FALSE(Bank()->Purchase(21));  // one above: nothing changes, nothing is announced
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Tamber::GetLong("simple_bank_money", 0), 20);
    Bank()->AddMoney(-50);  // no sign check
    EXPECT_EQ(Bank()->Money(), -30);
    // Unlike the upgrade button, the bank accepts a price equal to the whole balance.
    Bank()->OverrideMoney(75);
    EXPECT_TRUE(Bank()->Purchase(75));  // all of it
    EXPECT_EQ(Bank()->Money(), 0);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 20, -30, 75, 0}));

    // Amounts at the ends of the range stop there rather than wrapping into a debt.
    Bank()->OverrideMoney(kMax - 1);
    // One below the maximum plus 10 would pass the end of the range by 9.
    Bank()->AddMoney(10);
    EXPECT_EQ(Bank()->Money(), kMax);

    Bank()->OverrideMoney(4321);
    Restart();
    EXPECT_EQ(Bank()->Money(), 4321);
}

TEST_F(EconomyTest, ResourcesAreRegisteredStoredAsDecimalTextAndBoughtWith) {
    std::vector<std::pair<std::string, std::int64_t>> seen;
    ResourcesManager::ResourceValueChanged().Add([&](const std::string& id, std::int64_t value) {
        // The first two announcements come from the two registrations below and are not changes,
        // so the comparison starts with the third.
        if (seen.size() >= 2) EXPECT_EQ(StoredSettings::GetString("Resource_" + id), std::to_string(value));  // a change is stored before it is announced
        seen.emplace_back(id, value);
    });
    // Planted before registration, which is when the stored text is read. Text that is not a
    // number counts as 0.
    StoredSettings::SetString("Resource_keys", "a dozen");  // not a number
    Resources()->RegisterResource("gems");
    Resources()->RegisterResource("keys");
    EXPECT_EQ(Resources()->GetResource("gems"), 0);
    EXPECT_EQ(Resources()->GetResource("keys"), 0);

    Resources()->Add("gems", 5);
    EXPECT_TRUE(Resources()->CanAfford("gems", 5));
    EXPECT_FALSE(Resources()->Purchase("gems", 6));
    EXPECT_EQ(StoredSettings::GetString("Resource_gems"), "5");
    EXPECT_TRUE(Resources()->Purchase("gems", 5));
    // Add has no sign check either: 0 - 3 is kept and stored as a negative number.
    Resources()->Add("gems", -3);
    EXPECT_EQ(StoredSettings::GetString("Resource_gems"), "-3");
    // OverrideValue is the one call here that creates an unknown resource. The next test shows
    // Add, Purchase and GetResource refusing unknown names.
    Resources()->OverrideValue("stars", 9);  // never registered: entered
    EXPECT_EQ(Resources()->GetResource("stars"), 9);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::int64_t>>{
                        {"gems", 0}, {"keys", 0}, {"gems", 5}, {"gems", 0}, {"gems", -3}, {"stars", 9}}));

    Resources()->OverrideValue("gems", 12);
    EXPECT_TRUE(Resources()->Purchase("gems", 4));
    Restart();
    // Registration brings back the stored balance, 12 - 4 = 8, so it has to precede the read.
    Resources()->RegisterResource("gems");
    EXPECT_EQ(Resources()->GetResource("gems"), 8);
}

TEST_F(EconomyTest, ResourceAndUpgradeCallsWithUnknownNamesLogOneLineAndChangeNothing) {
    int events = 0;
    ResourcesManager::ResourceValueChanged().Add([&](const std::string&, std::int64_t) { ++events; });
    UpgradeManager::UpgradeUpgraded().Add([&](const std::string&) { ++events; });
    Resources()->RegisterResource("gems");
    Resources()->Add("gems", 4);
    auto data = Curves({false, false, 10, 1}, {false, false, 1, 1});
    // The cost of 99 differs from the first curve's 10, so the "Register twice" row can tell which
    // data the manager kept.
    auto other = Curves({false, false, 99, 1});
    Upgrades()->Register("Speed", data.get());
    // The set-up above announces changes of its own, so counting restarts here, just before the
    // faulty calls.
    events = 0;

    LogCapture log;
    struct Call {
        const char* name;
        // Run once per row, since running it again would log a second error. Calls without a
        // result return true and are judged by the log and the checks after the loop.
        std::function<bool()> neutral;  // true when the result is the neutral one
        const char* key;
    };
    // The price of -1 for an unknown resource would be affordable even with a balance of 0, so a
    // refusal must come from the name. The two "twice" rows confirm that the first registration
    // stays in force.
    const Call calls[] = {
        {"GetResource", [&] { return Resources()->GetResource("gmes") == 0; }, "gmes"},
        {"Add", [&] { Resources()->Add("gmes", 3); return true; }, "gmes"},
        {"Purchase", [&] { return !Resources()->Purchase("gmes", -1); }, "gmes"},
        {"CanAfford", [&] { return !Resources()->CanAfford("gmes", -1); }, "gmes"},
        {"RegisterResource twice", [&] { Resources()->RegisterResource("gems"); return Resources()->GetResource("gems") == 4; }, "gems"},
        {"GetLevel", [&] { return Upgrades()->GetLevel("Sped") == 0; }, "Sped"},
        {"GetCost", [&] { return Upgrades()->GetCost("Sped", -1) == 0; }, "Sped"},
        {"GetValue", [&] { return Upgrades()->GetValue("Sped", 2) == 0.0f; }, "Sped"},
        {"GetCostFormatted", [&] { return Upgrades()->GetCostFormatted("Sped", -1).empty(); }, "Sped"},
        {"GetName", [&] { return Upgrades()->GetName("Sped").empty(); }, "Sped"},
        {"Upgrade", [&] { Upgrades()->Upgrade("Sped"); return true; }, "Sped"},
        {"Register twice", [&] { Upgrades()->Register("Speed", other.get()); return Upgrades()->GetCost("Speed", 0) == 10; }, "Speed"},
    };
    for (const Call& c : calls) {
        log.Clear();
        EXPECT_TRUE(c.neutral()) << c.name;
        // The two counts together mean that exactly one error was logged and that it quotes the
        // wrong name.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, std::string("\"") + c.key + "\""), 1) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
    }
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(StoredSettings::HasKey("Resource_gmes"));
    // Reading back the default of -1 shows that no level was stored under the misspelt name.
    EXPECT_EQ(Tamber::GetInt("upgrade_manager_upgrade", -1, "Sped"), -1);
    EXPECT_EQ(Resources()->GetResource("gems"), 4);
}

TEST_F(EconomyTest, UpgradeLevelsAreLoadedRaisedStoredAndAnnounced) {
    // The level is stored before Register, which loads it.
    Tamber::SetInt("upgrade_manager_upgrade", 3, "Speed");
    // At level 3 the linear cost is 10 + 3 x 5 = 25 and the quadratic value is 1 + 2 x 9 = 19. A
    // level argument of -1 selects the current level, and 0 or more asks about that level itself.
    auto data = Curves({false, false, 10, 5}, {false, true, 1, 2});
    data->SetName("Speed boost");
    auto fresh = Curves({true, false, 100, 1.15f});
    Upgrades()->Register("Speed", data.get());
    Upgrades()->Register("Fresh", fresh.get());
    EXPECT_EQ(Upgrades()->GetLevel("Speed"), 3);
    EXPECT_EQ(Upgrades()->GetLevel("Fresh"), 0);
    EXPECT_EQ(Upgrades()->GetCost("Speed", -1), 25);  // the current level
    EXPECT_EQ(Upgrades()->GetCost("Speed", 0), 10);
    EXPECT_FLOAT_EQ(Upgrades()->GetValue("Speed", -1), 19);
    EXPECT_EQ(Upgrades()->GetValueFormatted("Speed", -1), "19s");
    EXPECT_EQ(Upgrades()->GetCostFormatted("Speed", -1), "$25");
    EXPECT_EQ(Upgrades()->GetName("Speed"), "Speed boost");

    std::vector<std::string> upgraded;
    UpgradeManager::UpgradeUpgraded().Add([&](const std::string& name) {
        // By the time listeners run, the raised level is both in the manager and in storage. The
        // default of -1 would expose a missing entry.
        EXPECT_EQ(Tamber::GetInt("upgrade_manager_upgrade", -1, name), Upgrades()->GetLevel(name));
        upgraded.push_back(name);
    });
    // The bank is empty here: Upgrade raises the level without asking for payment. Paying is the
    // upgrade button's part.
    Upgrades()->Upgrade("Speed");
    Upgrades()->Upgrade("Fresh");
    EXPECT_EQ(upgraded, (std::vector<std::string>{"Speed", "Fresh"}));
    EXPECT_EQ(Upgrades()->GetLevel("Speed"), 4);
    Restart();
    // The same data object is registered with the restarted manager, which picks up the stored
    // level 3 + 1 = 4.
    Upgrades()->Register("Speed", data.get());
    EXPECT_EQ(Upgrades()->GetLevel("Speed"), 4);
}

TEST_F(EconomyTest, TheUpgradeAssetLoadsFromContent) {
    auto* tap = engine::Resources::LoadAsset<UpgradeData>("upgrades/Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->GetName(), "Tap power");
    EXPECT_EQ(tap->GetCost(5), 200);
    // The asset's values fit 1 + 0.5 x level squared, so level 2 gives 3; the button tests see 1
    // at level 0 and 1.5 at level 1.
    EXPECT_EQ(tap->GetValueFormatted(2), "+3 a tap");
}

// The fixture's button shows "Tap" (cost 100 up to level 4, then 200); its animator has Default,
// Disabled and Pressed states of 0.25 s each.
class UpgradeButtonTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        tap = engine::Resources::LoadAsset<UpgradeData>("upgrades/Tap");
        ASSERT_NE(tap, nullptr);
        // "Tap" has to be registered before the first frame runs, because the button does its
        // first refresh then and reads the upgrade's texts and cost.
        Upgrades()->Register("Tap", tap);
        SceneObject* holder = SceneObject::Find("TapUpgrade");
        ASSERT_NE(holder, nullptr);
        button = holder->GetComponent<UpgradeButton>();
        ui = holder->GetComponent<Button>();
        animator = holder->GetComponent<TBCore::UI::UIAnimator>();
    }
    // The object must exist and carry a Text, as neither lookup is checked for null.
    std::string TextOf(const char* name) const { return SceneObject::Find(name)->GetComponent<Text>()->text(); }
    // Walks the scene objects itself so that switched-off ones such as the overlay can be examined
    // too. False means switched off or not found, and the state of parents is not considered.
    static bool Shown(const char* name) {
        SceneObject* o = nullptr;
        ForEachSceneObject(true, [&](SceneObject* each) {
            if (each->name() == name) o = each;
            return o != nullptr;
        });
        return o && o->activeSelf();
    }

    UpgradeData* tap = nullptr;
    UpgradeButton* button = nullptr;
    Button* ui = nullptr;
    TBCore::UI::UIAnimator* animator = nullptr;
};

TEST_F(UpgradeButtonTest, ABalanceEqualToTheCostIsNotEnoughAndOneMoreIs) {
    Bank()->OverrideMoney(100);
    Frames(1);  // first refresh at start
    // The label counts from 1 while the manager counts from 0.
    EXPECT_EQ(TextOf("Level"), "Level 1");
    EXPECT_EQ(TextOf("Cost"), "$100");
    EXPECT_EQ(TextOf("Name"), "Tap power");
    EXPECT_EQ(TextOf("Value"), "+1 a tap");
    EXPECT_FALSE(ui->interactable());
    EXPECT_TRUE(Shown("Overlay"));
    EXPECT_FALSE(Shown("Arrow"));
    // The animator reports the new state a frame after the refresh, whereas the button's own flag
    // and the overlay change at once.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnim(), "Disabled");

    Bank()->AddMoney(1);  // the balance change refreshes it
    EXPECT_TRUE(ui->interactable());
    EXPECT_FALSE(Shown("Overlay"));
    EXPECT_TRUE(Shown("Arrow"));
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnim(), "Default");
}

TEST_F(UpgradeButtonTest, APressPaysUpgradesAndHidesTheArrowForGood) {
    Bank()->OverrideMoney(1000);
    Frames(1);
    // Goes through the UI button, as a player's press would. At level 0 the price is 100, so 1000
    // becomes 900.
    ui->Press();
    EXPECT_EQ(Bank()->Money(), 900);
    EXPECT_EQ(Upgrades()->GetLevel("Tap"), 1);
    EXPECT_EQ(Tamber::GetInt("upgrade_manager_upgrade", 0, "Tap"), 1);
    EXPECT_TRUE(Tamber::GetBool("upgrade_purchased", false, "Tap"));
    EXPECT_EQ(TextOf("Level"), "Level 2");
    EXPECT_EQ(TextOf("Value"), "+1.5 a tap");
    EXPECT_TRUE(ui->interactable());
    EXPECT_FALSE(Shown("Arrow"));  // bought once: no hint any more, affordable or not
    // Levels 1 to 4 still cost 100 each, which takes 900 down to 500 and the upgrade to level 5,
    // where the price steps up to 200.
    for (int i = 0; i < 4; ++i) ui->Press();
    EXPECT_EQ(Bank()->Money(), 500);
    EXPECT_EQ(TextOf("Cost"), "$200");  // level 5
    EXPECT_FALSE(Shown("Arrow"));
}

TEST_F(UpgradeButtonTest, ARefusedPressChangesNothingButTheButton) {
    Bank()->OverrideMoney(500);
    Frames(1);
    ASSERT_TRUE(ui->interactable());
    // The balance drops without an announcement reaching the button (its listener is off for a moment).
    SimpleBank::MoneyValueChanged().Clear();
    Bank()->OverrideMoney(40);
    // Calls the handler directly with 40 in the bank while the button still looks enabled. The
    // refused purchase is what makes the button notice and disable itself.
    button->OnPressed();
    EXPECT_FALSE(ui->interactable());
    EXPECT_EQ(Bank()->Money(), 40);
    EXPECT_EQ(Upgrades()->GetLevel("Tap"), 0);
    EXPECT_FALSE(Tamber::GetBool("upgrade_purchased", false, "Tap"));
}

// The animation and the interactable flag use different limits. Starting from 200, the press
// leaves 100 against a price of 100: the animator returns to Default, yet the button stays
// disabled because it needs more than the price. 199 leaves 99 and fails both, and 301 leaves 201
// and passes both.
TEST_F(UpgradeButtonTest, AfterThePressAnimationABalanceEqualToTheCostPlaysTheDefaultState) {
    struct Case {
        std::int64_t balance;
        const char* after;  // state once the press animation has played
    };
    // The rows share one engine, so the level rises from 0 to 3. All three presses fall below
    // level 5, which keeps the price at 100.
    for (Case c : {Case{200, "Default"}, Case{199, "Disabled"}, Case{301, "Default"}}) {
        Bank()->OverrideMoney(c.balance);
        Frames(2);
        ui->Press();  // pays 100
        // Two frames are well inside the 0.25 s press animation; the 30 frames further down
        // outlast it.
        Frames(2);
        EXPECT_EQ(animator->GetCurrentAnim(), "Pressed") << c.balance;
        Frames(30);  // 0.5 s
        EXPECT_EQ(animator->GetCurrentAnim(), c.after) << c.balance;
        EXPECT_EQ(ui->interactable(), c.balance - 100 > 100) << c.balance;
    }
}

TEST_F(UpgradeButtonTest, AButtonForAnUnknownUpgradeSaysSoAndNeverPays) {
    UpgradeButton* stray = SceneObject::Find("TapUpgrade")->AddComponent<UpgradeButton>();
    // There is plenty of money, so only the missing upgrade can be the reason that nothing is
    // paid.
    Bank()->OverrideMoney(1000);
    LogCapture log;
    stray->OnPressed();  // m_type is empty: registered by nobody
    EXPECT_EQ(Bank()->Money(), 1000);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no upgrade"), 1);
}

// Offline earnings: "Rate" earns 10 a minute at level 0 (15.9 at level 1).
class OfflineEarningsTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The value curve is quadratic, which keeps the fraction of 5.9 and gives 10 + 5.9 x 1 =
        // 15.9 at level 1. A linear curve would cut the step to 5.
        rate = Curves({false, false, 50, 0}, {false, true, 10, 5.9f});
    }
    // Registration comes before Configure, which logs a warning when it finds no offline earnings
    // upgrade.
    void Start(std::int64_t epochSeconds) {
        Clock::SetForTests(epochSeconds * 1000);
        Upgrades()->RegisterOfflineEarnings("Rate", rate.get());
        Upgrades()->Configure(false);
    }
    // Pausing takes the time stamp and resuming compares it with the clock, so the clock has to
    // move between the two. Negative seconds turn it back.
    void Away(std::int64_t seconds) {
        eng().SetPaused(true);
        Clock::Advance(seconds * 1000);
        eng().SetPaused(false);
    }
    static OfflineEarningsPopUp* PopUp() { return FindObjectOfType<OfflineEarningsPopUp>(); }
    static std::string AmountText() {
        OfflineEarningsPopUp* p = PopUp();
        // The placeholder text makes a missing pop-up show up as a readable mismatch instead of a
        // null dereference.
        return p ? p->GetComponentInChildren<Text>()->text() : "(no pop-up)";
    }
    // Removes the pop-up at once and without collecting, so that the next lookup cannot find the
    // old one. It does nothing when there is none.
    static void Dismiss() {
        if (OfflineEarningsPopUp* p = PopUp()) DestroyImmediate(p->gameObject());
    }
    // Held by the fixture because the manager is given only the raw pointer. It is released after
    // TearDown has stopped the engine.
    std::shared_ptr<UpgradeData> rate;
};

TEST_F(OfflineEarningsTest, TimeAwayEarnsWholeMinutesAboveOneMinuteUpToTwoHours) {
    Start(kStart);
    EXPECT_EQ(PopUp(), nullptr);  // first start: no stamp, nothing offered
    struct Case {
        std::int64_t away;
        const char* shown;  // null: no pop-up
    };
    // Exactly 60 seconds offers nothing, as the time must exceed a minute. From there whole
    // minutes count: 119 / 60 gives 1 and pays 10. Three hours are 180 minutes, capped to 120,
    // which pays 1,200.
    const Case cases[] = {
        {60, nullptr},
        {61, "$10"},
        {119, "$10"},
        {120, "$20"},
        {3 * 3600, "$1,200"},  // capped at 120 minutes
        {-600, nullptr},       // the clock moved back
        {0, nullptr},
    };
    for (const Case& c : cases) {
        // Each pass pauses again and so takes a fresh stamp, which keeps the rows independent even
        // after the clock was turned back.
        Away(c.away);
        if (c.shown) EXPECT_EQ(AmountText(), c.shown) << c.away;
        else EXPECT_EQ(PopUp(), nullptr) << c.away;
        Dismiss();
    }
}

TEST_F(OfflineEarningsTest, TheRateIsTheUpgradesCurrentValueTruncated) {
    // Stored before Start, because registration reads the level. The rate is truncated before it
    // is multiplied: 15 x 120 = 1800, where 15.9 x 120 would be 1908.
    Tamber::SetInt("upgrade_manager_upgrade", 1, "Rate");  // 15.9 a minute
    Start(kStart);
    Away(2 * 3600);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->amount(), 1800);
    EXPECT_EQ(AmountText(), "$1,800");
}

TEST_F(OfflineEarningsTest, CollectPaysIntoTheBankOnceAndClosesThePopUp) {
    Start(kStart);
    Bank()->OverrideMoney(5);
    // Ten minutes at 10 each add 100 to the 5 already in the bank.
    Away(600);
    OfflineEarningsPopUp* popup = PopUp();
    ASSERT_NE(popup, nullptr);
    // The Ref turns false once the pop-up is destroyed, so it can be tested after the frames
    // below, when the raw pointer must no longer be used.
    Ref<OfflineEarningsPopUp> watched(popup);
    popup->OnCollectPressed();
    popup->OnCollectPressed();  // pressed again while it closes
    EXPECT_EQ(Bank()->Money(), 105);
    Frames(60);
    EXPECT_FALSE(watched);
    EXPECT_EQ(Tamber::GetLong("simple_bank_money", 0), 105);
}

TEST_F(OfflineEarningsTest, TheStampIsTakenOnPauseOnlyAfterConfigure) {
    // The steps of Start are written out here because the first pause has to fall between
    // registration and Configure.
    Upgrades()->RegisterOfflineEarnings("Rate", rate.get());
    eng().SetPaused(true);  // not configured yet: no stamp
    eng().SetPaused(false);
    // The default of -1 stands for a stamp that was never written.
    EXPECT_EQ(Tamber::GetInt("while_away_time_stamp", -1), -1);
    Upgrades()->Configure(false);
    eng().SetPaused(true);
    EXPECT_EQ(Tamber::GetInt("while_away_time_stamp", -1), static_cast<int>(kStart));  // today's plain epoch seconds
    eng().SetPaused(false);
}

TEST_F(OfflineEarningsTest, TimeAwayStaysRightAfterJanuary2038) {
    const std::int64_t in2040 = 2208988800;  // 2040-01-01 00:00:00 UTC, beyond a 32-bit integer
    Start(in2040);
    EXPECT_EQ(PopUp(), nullptr);
    Away(61);
    EXPECT_EQ(AmountText(), "$10");
    Dismiss();
    Away(30);
    EXPECT_EQ(PopUp(), nullptr);
    Away(-120);
    EXPECT_EQ(PopUp(), nullptr);

    // A stamp taken just before the 32-bit limit and a return just after it.
    Clock::SetForTests((std::int64_t{std::numeric_limits<std::int32_t>::max()} - 100) * 1000);
    // The pause falls 100 seconds before the limit and the return 2,600 seconds after it. The 45
    // minutes between them must still pay 45 x 10.
    Away(45 * 60);
    EXPECT_EQ(AmountText(), "$450");
    Dismiss();

    // Checks the arithmetic without the pop-up: the difference must come out exact for a moment
    // beyond 32 bits and keep its sign, so that a clock turned back is not taken for a long
    // absence.
    EXPECT_EQ(UpgradeManager::SecondsAway(UpgradeManager::StampOf(in2040), in2040 + 7200), 7200);
    EXPECT_EQ(UpgradeManager::SecondsAway(UpgradeManager::StampOf(in2040), in2040 - 5), -5);
    EXPECT_EQ(UpgradeManager::StampOf(kStart), static_cast<std::int32_t>(kStart));
}

TEST_F(OfflineEarningsTest, WithoutAnOfflineEarningsUpgradeNothingIsOffered) {
    auto plain = Curves({false, false, 1, 1});
    Upgrades()->Register("Plain", plain.get());
    LogCapture log;
    // An ordinary upgrade does not count as a source of offline earnings, so Configure warns once.
    // The hour away that follows would be long enough to earn, yet it passes without a pop-up or
    // an error.
    Upgrades()->Configure(false);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Away(3600);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
