// The kit's utilities: pool, range mapping and powers, stored-setting helpers, camera fit, shuffle,
// palettes, component lookup and the small scene components.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "gameplay_kit/utils/analytics.h"
#include "gameplay_kit/utils/camera_auto_fit.h"
#include "gameplay_kit/utils/execute_on_trigger.h"
#include "gameplay_kit/utils/game_object_extensions.h"
#include "gameplay_kit/utils/kill_me_please.h"
#include "gameplay_kit/utils/list_extensions.h"
#include "gameplay_kit/utils/math_helper.h"
#include "gameplay_kit/utils/player_prefs_extension.h"
#include "gameplay_kit/utils/pool.h"
#include "gameplay_kit/utils/scene_helper.h"
#include "gameplay_kit/utils/simple_palette_manager.h"
#include "platform/content/resources.h"
#include "platform/device/local_analytics_sdk.h"
#include "platform/device/local_social_sdk.h"
#include "platform/input/screen.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

using namespace engine;
using TBCore::Extensions::GameObjectExtensions;
using TBCore::Extensions::ListExtensions;
using namespace TBGameplay;

namespace {

using KitTest = testsupport::EngineTest;

// A component to pool, and one of another type to ask for by mistake.
class Coin : public Behaviour {
public:
    // Coin and Gem are siblings under Behaviour, so neither can stand in for the other and a pool
    // filled with Coins has nothing to give a request for Gem.
    static void Reflect(TypeBuilder<Coin>& t) { t.Base<Behaviour>(); }
};
class Gem : public Behaviour {
public:
    static void Reflect(TypeBuilder<Gem>& t) { t.Base<Behaviour>(); }
};
ENGINE_REGISTER_TYPE(Coin, "KitTestCoin");
ENGINE_REGISTER_TYPE(Gem, "KitTestGem");

// The template sits at (5, 0, 0) and the idle parent at (0, 10, 0) so that local and world
// placement give different numbers: kept locally, a copy under idle reads (5, 0, 0), while kept in
// the world it would read (5, -10, 0).
class PoolTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        coinTemplate = SceneObject::Create("Coin")->AddComponent<Coin>();
        coinTemplate->transform()->setPosition({5, 0, 0});
        idle = SceneObject::Create("Idle")->transform();
        idle->setPosition({0, 10, 0});
        hand = SceneObject::Create("Hand")->transform();
    }
    Coin* coinTemplate = nullptr;
    Transform* idle = nullptr;
    Transform* hand = nullptr;
};

TEST_F(PoolTest, AFixedPoolHandsOutItsCopiesThenNothingAndReusesTheOldestReturnedFirst) {
    // The first argument picks a fixed pool: its three copies are made up front, inactive, as
    // children of idle.
    Pool pool(false, coinTemplate, 3, idle);
    ASSERT_EQ(pool.idleCount(), 3);
    for (Transform* child : {idle->GetChild(0), idle->GetChild(1), idle->GetChild(2)}) {
        EXPECT_EQ(child->gameObject()->name(), "Coin");  // no copy suffix
        EXPECT_FALSE(child->gameObject()->activeSelf());
        EXPECT_EQ(child->localPosition(), glm::vec3(5, 0, 0));  // local placement kept under the idle parent
    }

    Coin* a = pool.GetElement<Coin>(hand);
    Coin* b = pool.GetElement<Coin>();
    Coin* c = pool.GetElement<Coin>();
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(a->transform()->parent(), hand);
    EXPECT_EQ(b->transform()->parent(), idle);  // no parent given: the default one
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // All three copies are out, so a fixed pool answers the fourth request with null instead of
    // making another copy.
    EXPECT_EQ(pool.GetElement<Coin>(), nullptr);

    // The copies come back in the reverse of the order they went out. A stack, or a search from
    // the first slot, would give a next; only a queue gives b.
    pool.ReturnElement(b);
    pool.ReturnElement(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), idle);
    EXPECT_EQ(pool.GetElement<Coin>(), b);  // returned first, handed out first
    EXPECT_EQ(pool.GetElement<Coin>(), a);
    EXPECT_EQ(pool.GetElement<Coin>(), nullptr);
}

TEST_F(PoolTest, ADynamicPoolMakesOneCopyPerRequestWhileEmpty) {
    Pool pool(true, coinTemplate, 0, idle);
    EXPECT_EQ(pool.idleCount(), 0);
    // The second argument asks for the world position to be kept when the copy goes under the
    // given parent.
    Coin* a = pool.GetElement<Coin>(hand, true);
    Coin* b = pool.GetElement<Coin>(hand, true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject()->name(), "Coin");
    EXPECT_EQ(a->transform()->position(), glm::vec3(5, 0, 0));  // the template's world position kept
    // Both copies went to hand, so nothing is left under idle until one is returned.
    EXPECT_EQ(idle->childCount(), 0);
    pool.ReturnElement(a);
    EXPECT_EQ(pool.GetElement<Coin>(), a);  // a returned one before a new copy
    // One copy is still under hand and the returned one was handed out again under idle. A
    // needless third copy would make the sum 3.
    EXPECT_EQ(hand->childCount() + idle->childCount(), 2);
}

TEST_F(PoolTest, AskingForTheWrongTypeGivesNothingAndKeepsTheElementIdle) {
    Pool pool(false, coinTemplate, 1, idle);
    // The capture has to exist before the request, because the refusal shows both as a null result
    // and as one logged error.
    LogCapture log;
    EXPECT_EQ(pool.GetElement<Gem>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(pool.idleCount(), 1);
    EXPECT_NE(pool.GetElement<Coin>(), nullptr);
    // A growing pool keeps the copy it made for the refused request.
    Pool growing(true, coinTemplate, 0, idle);
    // The pool starts empty, so it first makes a Coin copy and then finds no Gem on it. That copy
    // joins the idle ones, which takes the count from 0 to 1 instead of leaving a stray object.
    EXPECT_EQ(growing.GetElement<Gem>(), nullptr);
    EXPECT_EQ(growing.idleCount(), 1);
    EXPECT_NE(growing.GetElement<Coin>(), nullptr);
    EXPECT_EQ(growing.idleCount(), 0);
}

TEST_F(PoolTest, ClearRemovesTheIdleComponentsOnlyAndADestroyedIdleElementIsSkipped) {
    Pool pool(false, coinTemplate, 3, idle);
    Coin* out = pool.GetElement<Coin>();
    // The copy in out was requested without a parent, so it still sits under idle too and three
    // children are present here.
    DestroyImmediate(idle->GetChild(1)->gameObject());  // an idle copy destroyed behind the pool's back
    Coin* next = pool.GetElement<Coin>();
    ASSERT_NE(next, nullptr);
    // Of three copies one is out, one destroyed and one just taken, so nothing remains. The
    // destroyed one must neither be handed out nor end the search early.
    EXPECT_EQ(pool.GetElement<Coin>(), nullptr);
    pool.ReturnElement(next);
    // The references are taken before Clear because they turn false once their target is
    // destroyed, which a raw pointer cannot show. One watches the component and one its object, as
    // the two fare differently.
    Ref<Coin> returned(next);
    Ref<SceneObject> returnedObject(next->gameObject());
    pool.Clear();
    // A frame passes before the checks so that destruction put off to the end of a frame has taken
    // place.
    Frames(1);
    EXPECT_EQ(pool.idleCount(), 0);
    EXPECT_FALSE(returned);               // the idle element's component is gone...
    EXPECT_TRUE(returnedObject);          // ...its object stays
    EXPECT_NE(out->GetComponent<Coin>(), nullptr);  // handed out: untouched
}

TEST(MathHelperTest, MappingBetweenRanges) {
    struct Case {
        float value, inMin, inMax, outMin, outMax, unclamped, clamped;
    };
    // The value's fraction of the input range is applied to the output range: 15 in 0..10 is 1.5,
    // so 100 + 1.5 * 100 = 250, held at 200 when clamped. In the last row 0.25 gives 1 + 0.25 * (0
    // - 1) = 0.75, yet the clamped result is 1, because the limits are used as given and not
    // sorted first.
    const Case cases[] = {
        {5, 0, 10, 100, 200, 150, 150},
        {15, 0, 10, 100, 200, 250, 200},
        {-5, 0, 10, 100, 200, 50, 100},
        {2.5f, 0, 10, 1, 0, 0.75f, 1},  // reversed output: below outMin (1) is held at outMin
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathHelper::MapFloatUnclamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.unclamped) << c.value;
        EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.clamped) << c.value;
    }
}

TEST(MathHelperTest, LongPowerWrapsAroundLike64BitMultiplication) {
    struct Case {
        std::int64_t a;
        std::uint64_t n;
        std::int64_t expected;
    };
    // Results are taken modulo 2^64 and read as signed. 2^63 is one above the largest value and so
    // becomes the smallest, 2^64 leaves 0, and (-2)^63 fits exactly. Any base to the power 0 is 1,
    // including 0 itself.
    const Case cases[] = {
        {2, 10, 1024},
        {12345, 0, 1},
        {0, 0, 1},
        {2, 63, std::numeric_limits<std::int64_t>::min()},
        {2, 64, 0},
        {-2, 63, std::numeric_limits<std::int64_t>::min()},
        {-3, 3, -27},
        {-1, std::numeric_limits<std::uint64_t>::max(), -1},  // an odd power of -1, without 2^64 steps
    };
    for (const Case& c : cases) EXPECT_EQ(MathHelper::LongPower(c.a, c.n), c.expected) << c.a << "^" << c.n;
    // Against plain repeated multiplication where that wraps many times.
    std::uint64_t slow = 1;
    // The reference value is built in an unsigned type because unsigned overflow wraps by
    // definition, while signed overflow is undefined behaviour. The cast below only rereads the
    // same 64 bits as signed.
    for (int i = 0; i < 1000; ++i) slow *= 7;
    EXPECT_EQ(MathHelper::LongPower(7, 1000), static_cast<std::int64_t>(slow));
}

class StoredSettingsTest : public testsupport::EngineTest {
protected:
    // As a member the folder exists before SetUp runs and outlasts TearDown, so it covers the
    // whole life of the engine in each test.
    testsupport::TempDataFolder m_data{"kit-prefs"};
};

TEST_F(StoredSettingsTest, LongsAreDecimalTextAndWhatIsNotANumberReadsAsZero) {
    struct Case {
        const char* stored;  // null: nothing stored
        std::int64_t expected;
    };
    // A missing or empty value yields the caller's default, 5, whereas text that does not parse
    // yields 0. Blanks around the number and a leading sign are accepted; blanks inside, trailing
    // letters, fractions and out-of-range numbers are not.
    const Case cases[] = {
        {nullptr, 5},
        {"", 5},
        {"letters", 0},
        {"12a", 0},
        {"1 2", 0},
        {"--3", 0},
        {"42", 42},
        {"  -17\t", -17},
        {"+8", 8},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 0},  // one beyond the range
        {"1.5", 0},
    };
    for (const Case& c : cases) {
        // The key is removed before each row, so the null row really tests a missing key and no
        // row sees the text of the one before.
        StoredSettings::DeleteKey("k");
        if (c.stored) StoredSettings::SetString("k", c.stored);
        EXPECT_EQ(PlayerPrefsExtension::GetLong("k", 5), c.expected) << (c.stored ? c.stored : "(missing)");
    }
    // The number needs more than 32 bits, so a detour through a plain int setting would change it.
    PlayerPrefsExtension::SetLong("k", -9000000000LL);
    EXPECT_EQ(StoredSettings::GetString("k"), "-9000000000");
    EXPECT_EQ(PlayerPrefsExtension::GetLong("k"), -9000000000LL);
}

TEST_F(StoredSettingsTest, BoolsAreTheIntegersOneAndZeroAndOnlyOneIsTrue) {
    PlayerPrefsExtension::SetBool("b", true);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(StoredSettings::GetInt("b", -1), 1);
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("b"));
    PlayerPrefsExtension::SetBool("b", false);
    EXPECT_EQ(StoredSettings::GetInt("b", -1), 0);
    // The key exists, so the default of true does not apply, and 2 is not 1, so the answer is
    // false. Code that treats any non-zero integer as true would fail here.
    StoredSettings::SetInt("b", 2);
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("b", true));
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("missing", true));
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("missing"));
}

class CameraFitTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The resolution is set through a static call and is not part of the fixture, so it is put
        // back for whatever test runs next.
        Screen::SetResolution(1080, 1920);
        testsupport::EngineTest::TearDown();
    }
};

TEST_F(CameraFitTest, BandsOnTallAndOnTargetScreens) {
    // 1080 x 1920 is a hair wider than the target: two side bands of about 0.14 % each.
    Rect standard = CameraAutoFit::FitViewport(1080, 1920);
    // 1080 / 1920 is 0.5625, and a fitted width of about 0.9973 of the screen corresponds to a
    // target ratio of about 0.561.
    EXPECT_NEAR(standard.x, 0.00136f, 0.00002f);
    EXPECT_FLOAT_EQ(standard.y, 0.0f);
    EXPECT_NEAR(standard.width, 1.0f - 2 * 0.00136f, 0.00004f);
    EXPECT_FLOAT_EQ(standard.height, 1.0f);
    // 1080 x 2340 is taller: bands of about 8.9 % above and below.
    Rect tall = CameraAutoFit::FitViewport(1080, 2340);
    EXPECT_FLOAT_EQ(tall.x, 0.0f);
    // 1080 / 2340 is about 0.4615; divided by the target of about 0.561 that leaves a height of
    // 0.8228, and the remaining 0.1772 is split evenly above and below.
    EXPECT_NEAR(tall.y, 0.0886f, 0.0002f);
    EXPECT_FLOAT_EQ(tall.width, 1.0f);
    EXPECT_NEAR(tall.height, 0.8228f, 0.0002f);
    // A screen without size has no ratio to compare, so the full viewport comes back instead of
    // the result of a division by zero.
    EXPECT_EQ(CameraAutoFit::FitViewport(0, 0), (Rect{0, 0, 1, 1}));

    // At scene start, on the camera of its own object; without one it says so and stops.
    Screen::SetResolution(1080, 2340);
    SceneObject* withCamera = SceneObject::Create("Cam");
    Camera* camera = withCamera->AddComponent<Camera>();
    withCamera->AddComponent<CameraAutoFit>();
    SceneObject::Create("NoCamera")->AddComponent<CameraAutoFit>();
    // The capture starts after both components were added and still counts the error, which shows
    // that the fitting waits for the first frame.
    LogCapture log;
    Frames(1);
    EXPECT_NEAR(camera->rect().y, 0.0886f, 0.0002f);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "NoCamera"), 1);
}

TEST_F(KitTest, ShuffleMakesOneCycleAndFollowsTheSeed) {
    for (int n = 2; n <= 9; ++n) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            Random::InitState(seed);
            std::vector<int> items(static_cast<size_t>(n));
            std::iota(items.begin(), items.end(), 0);
            ListExtensions::Shuffle(items);
            // Following where each item went from 0 must visit all n before coming back.
            int length = 0, at = 0;
            // The items are used as links: {1, 2, 0} leads 0, 1, 2, 0 and has length 3, while {1,
            // 0, 2} is back after 2 and fails. A single cycle means that every item leaves its
            // place, which a plain uniform shuffle does not promise. The bound on length ends the
            // walk if a broken shuffle duplicated an item and 0 were never reached again.
            do {
                at = items[static_cast<size_t>(at)];
                ++length;
            } while (at != 0 && length <= n);
            EXPECT_EQ(length, n) << "n " << n << " seed " << seed;
        }
    }
    // The generator is seeded again inside the lambda, so the result depends on the seed alone and
    // not on how much randomness earlier calls used.
    auto shuffled = [](unsigned seed) {
        Random::InitState(seed);
        std::vector<std::string> names = {"Ann", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal"};
        ListExtensions::Shuffle(names);
        return names;
    };
    EXPECT_EQ(shuffled(7), shuffled(7));
    EXPECT_NE(shuffled(7), shuffled(8));
    // Lists with no item or one item have nothing to swap; the calls must return without touching
    // memory outside the list.
    std::vector<int> none, one = {4};
    ListExtensions::Shuffle(none);
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST_F(KitTest, PalettesRepeatInOrderAsLevelsGoOn) {
    // The engine starts on the kit fixture folder, where the palettes loaded below by name are
    // found.
    StartEngine(testsupport::FixturePath("kit"));
    auto* manager = SceneObject::Create("Palettes")->AddComponent<SimplePaletteManager>();
    LogCapture log;
    EXPECT_EQ(manager->GetPaletteForLevel(0), nullptr);  // none to choose from
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    std::vector<SimplePaletteScriptable*> palettes;
    for (const char* name : {"palettes/Dawn", "palettes/Noon", "palettes/Dusk"}) {
        palettes.push_back(Resources::LoadAsset<SimplePaletteScriptable>(name));
        ASSERT_NE(palettes.back(), nullptr) << name;
        // The order of adding is what the level index refers to, so palettes and the manager's
        // list have to be filled together.
        manager->palettes().emplace_back(palettes.back());
    }
    struct Case {
        int level, index;
    };
    // The index is the level modulo the number of palettes, brought into 0..2 for negative levels
    // as well: 7 gives 1, and -1 gives 2, although -1 % 3 is -1 in C++ and would index before the
    // list.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{7, 1}, Case{-1, 2}, Case{-3, 0}})
        EXPECT_EQ(manager->GetPaletteForLevel(c.level), palettes[static_cast<size_t>(c.index)]) << c.level;
}

TEST_F(KitTest, ComponentInSelfOrFirstParent) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* middle = SceneObject::Create("Middle", root->transform());
    SceneObject* leaf = SceneObject::Create("Leaf", middle->transform());
    Coin* atRoot = root->AddComponent<Coin>();
    // Neither leaf nor middle has a Coin yet, so the search has to climb two levels. Coins are
    // then added ever closer to leaf, and each new one must win over those further up.
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Coin>(leaf), atRoot);
    Coin* atMiddle = middle->AddComponent<Coin>();
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Coin>(leaf), atMiddle);  // the nearest parent's
    Coin* own = leaf->AddComponent<Coin>();
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Coin>(leaf), own);
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Gem>(leaf), nullptr);
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Coin>(nullptr), nullptr);
}

TEST_F(KitTest, SceneHelperLoadsChecksAndUnloadsByName) {
    StartEngine(testsupport::FixturePath("kit"));
    // Other is loaded first so that a scene remains when Kit is unloaded further down, and so that
    // Kit counts as not loaded in the checks before that.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Other"));
    EXPECT_TRUE(SceneHelper::IsSceneValid("Kit"));
    EXPECT_FALSE(SceneHelper::IsSceneValid("Nowhere"));
    EXPECT_FALSE(SceneHelper::IsSceneValid("Unbuilt"));  // listed, but no file
    EXPECT_FALSE(SceneHelper::LoadSceneByName("Unbuilt"));
    EXPECT_FALSE(SceneHelper::LoadSceneByName("Nowhere"));
    EXPECT_FALSE(SceneHelper::UnloadScene("Kit"));  // not loaded
    LogCapture quiet;  // the Kit scene's services complain about nothing that matters here
    // Additive loading leaves Other in place, which the checks after the next frame confirm for
    // both scenes.
    EXPECT_TRUE(SceneHelper::LoadSceneByName("Kit", LoadSceneMode::Additive));
    Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName("Kit"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Other"), nullptr);
    EXPECT_TRUE(SceneHelper::UnloadScene("Kit"));
    Frames(1);
    EXPECT_EQ(SceneManager::GetSceneByName("Kit"), nullptr);

    SceneObject* marker = SceneObject::Find("OtherMarker");
    ASSERT_NE(marker, nullptr);
    // The ID is copied out now because the marker is destroyed by the reload and its pointer must
    // not be followed afterwards.
    const int markerId = marker->GetInstanceID();
    Ref<SceneObject> markerRef = marker;
    SceneHelper::ReloadScene();
    Frames(1);
    SceneObject* again = SceneObject::Find("OtherMarker");
    ASSERT_NE(again, nullptr);
    // A fresh copy of the active scene (it may sit where the old one was: compare identities).
    EXPECT_NE(again->GetInstanceID(), markerId);
    // The old marker has to be gone, not merely joined by a second one of the same name.
    EXPECT_FALSE(markerRef);
}

TEST_F(KitTest, ExecuteOnTriggerFiresOnEachEntryIn3DAnd2D) {
    SceneObject* zone = SceneObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    auto* on3D = zone->AddComponent<ExecuteOnTrigger>();
    SceneObject* flat = SceneObject::Create("FlatZone");
    flat->transform()->setPosition({0, 50, 0});
    flat->AddComponent<BoxCollider2D>()->setIsTrigger(true);
    flat->AddComponent<Rigidbody2D>();
    auto* on2D = flat->AddComponent<ExecuteOnTrigger>();
    int fired3D = 0, fired2D = 0;
    on3D->events().AddListener([&] { ++fired3D; });
    on2D->events().AddListener([&] { ++fired2D; });

    SceneObject* ball = SceneObject::Create("Ball");
    ball->transform()->setPosition({10, 0, 0});
    ball->AddComponent<BoxCollider>();
    Rigidbody* body = ball->AddComponent<Rigidbody>();
    // A kinematic body is not moved by gravity, so the ball changes place only when the test moves
    // it.
    body->setIsKinematic(true);
    SceneObject* chip = SceneObject::Create("Chip");
    chip->transform()->setPosition({10, 50, 0});
    chip->AddComponent<BoxCollider2D>();
    Frames(5);
    EXPECT_EQ(fired3D + fired2D, 0);
    // Each round enters, stays and leaves. The counters equal the round number only if staying
    // adds nothing and leaving makes the next entry count again.
    for (int entry = 1; entry <= 2; ++entry) {
        ball->transform()->setPosition({0, 0, 0});
        chip->transform()->setPosition({0, 50, 0});
        Frames(10);  // staying inside fires nothing more
        EXPECT_EQ(fired3D, entry);
        EXPECT_EQ(fired2D, entry);
        ball->transform()->setPosition({10, 0, 0});
        chip->transform()->setPosition({10, 50, 0});
        Frames(5);
    }
}

TEST_F(KitTest, KillMePleaseDestroysItsObjectAfterItsTime) {
    SceneObject* holder = SceneObject::Create("Template");
    // The object is inactive while the time is set, so the component does not start with its
    // default time.
    holder->SetActive(false);
    holder->AddComponent<KillMePlease>()->setKillTime(0.5f);
    holder->SetActive(true);  // created now
    Ref<SceneObject> watched(holder);
    // The 0.5 s run out at about frame 30: 24 frames stay clear below it and 36 in total clear
    // above, so rounding of the frame times cannot tip the result.
    Frames(24);  // 0.4 s at 1/60
    EXPECT_TRUE(watched);
    Frames(12);  // 0.6 s
    EXPECT_FALSE(watched);
}

TEST_F(KitTest, AnalyticsSetsTheFrameRateStartsTheServicesAndReportsEachReturn) {
    auto social = std::make_unique<LocalSocialSdk>();
    auto analytics = std::make_unique<LocalAnalyticsSdk>();
    // The raw pointers are taken before the owners are moved into Install, since social and
    // analytics are empty afterwards.
    LocalSocialSdk* socialSdk = social.get();
    LocalAnalyticsSdk* analyticsSdk = analytics.get();
    SocialSdk::Install(std::move(social));
    AnalyticsSdk::Install(std::move(analytics));
    // Starting from -1 makes sure that the 60 read below was set by the component.
    Application::setTargetFrameRate(-1);

    // No frame runs between this line and the next checks, so the frame rate and the social
    // service are handled while the component is being added; the analytics service waits for the
    // first frame.
    SceneObject::Create("Analytics")->AddComponent<Analytics>();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(socialSdk->isInitialized());
    EXPECT_EQ(socialSdk->activations(), 1);  // the start-up callback found it ready
    EXPECT_FALSE(analyticsSdk->isInitialized());
    Frames(1);
    EXPECT_TRUE(analyticsSdk->isInitialized());  // at scene start
    eng().SetPaused(true);
    // Pausing reports nothing; only the return from the pause adds an activation.
    EXPECT_EQ(socialSdk->activations(), 1);
    eng().SetPaused(false);
    EXPECT_EQ(socialSdk->activations(), 2);

    // The services and the frame rate are reached through static calls and would otherwise carry
    // over into later tests.
    SocialSdk::Install(nullptr);
    AnalyticsSdk::Install(nullptr);
    Application::setTargetFrameRate(-1);
}

}  // namespace
