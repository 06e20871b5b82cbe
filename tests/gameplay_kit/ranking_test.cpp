// The ranking against computer opponents: the order rules, one sort and one event per frame, the
// leaderboard rows and the extra row, and the two name tables with their shared cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay_kit/ranking/culture_collator.h"
#include "gameplay_kit/ranking/random_ai_name_manager.h"
#include "gameplay_kit/ranking/ranked_player.h"
#include "gameplay_kit/ranking/ranking.h"
#include "gameplay_kit/ranking/ranking_cell.h"
#include "gameplay_kit/ranking/ranking_widget.h"
#include "gameplay_kit/ranking/real_time_ranking_widget.h"
#include "platform/runtime/random.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace TBGameplay;

namespace {

// One contestant for the fixture's Add. human defaults to false, so the lists below name it only
// for the player.
struct Entry {
    const char* name;
    int points;
    bool human = false;
};

class RankingTest : public testsupport::EngineTest {
protected:
    // The ranking list and the collation culture are static, so both are put into a known state.
    // Fixing the culture keeps the order of tied names from depending on the machine's locale.
    void SetUp() override {
        EngineTest::SetUp();
        Ranking::Clear();
        CultureCollator::UseCulture("en_US");
        m_token = Ranking::RankingChanged().Add([this] { ++m_events; });
    }
    // The handler captures this fixture and must be removed before the fixture dies. The engine
    // goes before the list is cleared, so the players are torn down first.
    void TearDown() override {
        Ranking::RankingChanged().Remove(m_token);
        m_engine.reset();
        Ranking::Clear();
        CultureCollator::UseCulture("");
    }
    // Init puts the points back to 0, so SetPoints has to come after it. The component enters the
    // ranking by itself; no register call is needed here.
    RankedPlayer* Add(const Entry& e) {
        auto* p = SceneObject::Create(e.name)->AddComponent<RankedPlayer>();
        p->Init(e.name, e.human);
        p->SetPoints(e.points);
        return p;
    }
    // Reads the list as it stands and does not sort it. After a change of points a frame must run
    // before the new order shows.
    static std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const RankedPlayer* p : Ranking::RankedPlayers()) names.push_back(p->Name());
        return names;
    }
    // A row with its three texts and two images.
    static RankingCell* MakeCell(const std::string& name, Transform* parent = nullptr) {
        SceneObject* row = SceneObject::Create(name, parent);
        row->AddComponent<RectTransform>();
        auto* cell = row->AddComponent<RankingCell>();
        auto text = [&](const char* n) {
            SceneObject* o = SceneObject::Create(n, row->transform());
            o->AddComponent<RectTransform>();
            return o->AddComponent<Text>();
        };
        auto image = [&](const char* n) {
            SceneObject* o = SceneObject::Create(n, row->transform());
            o->AddComponent<RectTransform>();
            return o->AddComponent<Image>();
        };
        cell->SetTexts(text("Name"), text("Points"), text("Position"));
        cell->SetImages(image("Background"), image("Icon"));
        return cell;
    }
    // Looks at the row's own active flag, not at its parents, so a row the widget switched off
    // reads "hidden" whatever text it still holds. The position comes first, then the name and the
    // points.
    static std::string Shown(const RankingCell* cell) {
        if (!cell->gameObject()->activeSelf()) return "hidden";
        return cell->positionText()->text() + " " + cell->nameText()->text() + " " + cell->pointsText()->text();
    }

    // Counts RankingChanged calls. Adding players raises it too, so a test that checks it sets it
    // to 0 after its first frame.
    int m_events = 0;
    int m_token = 0;
};

TEST_F(RankingTest, OrderRules) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::string> order;
    };
    // The rules apply in turn: more points, then human before opponent, then the name in
    // descending collation order. With Ann, Bob and Cy on 3 points, the two humans come before Cy
    // although his name would lead. Between the humans only the name is left, so Bob precedes Ann.
    const Case cases[] = {
        {"points first, then the human, then names descending", {{"Ava", 50}, {"You", 80, true}, {"Zoe", 50}}, {"You", "Zoe", "Ava"}},
        {"the human wins a tie, listed last", {{"Zoe", 50}, {"You", 50, true}}, {"You", "Zoe"}},
        {"the human wins a tie, listed first", {{"You", 50, true}, {"Aiden", 50}}, {"You", "Aiden"}},
        {"names descending: Zoe before Aiden", {{"Aiden", 10}, {"Zoe", 10}, {"Mia", 10}}, {"Zoe", "Mia", "Aiden"}},
        // A culture's collation, not bytes: byte order would put "Émile" first and "Zoe" below "adam".
        {"collation, not byte order", {{"adam", 5}, {"Zoe", 5}, {"Émile", 5}}, {"Zoe", "Émile", "adam"}},
        {"an unnamed opponent after every name", {{"", 7}, {"Aiden", 7}, {"Zoe", 7}}, {"Zoe", "Aiden", ""}},
        {"two humans on equal points by name", {{"Ann", 3, true}, {"Bob", 3, true}, {"Cy", 3}}, {"Bob", "Ann", "Cy"}},
        {"negative points below zero", {{"Low", -5}, {"Zero", 0}}, {"Zero", "Low"}},
    };
    for (const Case& c : cases) {
        // A fresh engine and an empty list for each case, so contestants of the case before are
        // not ranked again.
        StartEngine();
        Ranking::Clear();
        for (const Entry& e : c.entries) Add(e);
        Frames(1);
        EXPECT_EQ(Order(), c.order) << c.name;
    }
}

TEST_F(RankingTest, MixedScriptTieFollowsTheRootCollation) {
    // The order of a tie across scripts, descending: Han (by code point: 王 above 张), kana, Hangul, Latin.
    CultureCollator::UseCulture("root");
    EXPECT_EQ(CultureCollator::CultureName(), "root");
    // All have 9 points and none is human, which leaves the collator alone to decide the order.
    for (const char* n : {"Zoe", "민준", "王芳", "はな", "Aiden", "서연", "はると", "张伟"}) Add({n, 9});
    Frames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"王芳", "张伟", "はると", "はな", "서연", "민준", "Zoe", "Aiden"}));
}

TEST_F(RankingTest, OneSortAndOneEventPerFrame) {
    RankedPlayer* a = Add({"A", 0});
    RankedPlayer* b = Add({"B", 0});
    RankedPlayer* c = Add({"C", 0});
    Frames(1);
    // The frame above sorted the three newcomers on equal points to C, B, A and raised the event
    // for them. Counting starts after that.
    m_events = 0;
    a->AddPoints(1);
    b->AddPoints(5);
    c->AddPoints(3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "B", "A"}));  // not sorted before the late phase
    Frames(1);
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "C", "A"}));
    Frames(3);
    EXPECT_EQ(m_events, 1);  // nothing changed since

    // Init, Reset, a removal and Clear do not mark it; a registration does, once.
    a->Init("A", false);
    // Init and Reset both bring the points to 0, so A drops from 1 and B from 5. The order is
    // still checked as B before A after the removal.
    b->Reset();
    Ranking::DeregisterElement(c);
    Ranking::DeregisterElement(c);  // not listed any more: nothing
    Frames(1);
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "A"}));
    // Registering twice lists the player once and leads to one sort. C still holds its 3 points,
    // because leaving the list does not touch them.
    Ranking::RegisterElement(c);
    Ranking::RegisterElement(c);
    Frames(1);
    EXPECT_EQ(m_events, 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "B", "A"}));  // all on 0 now but C on 3
    // Destroying the object is enough to take its player off the list; the test makes no
    // deregister call.
    Destroy(c->gameObject());
    Frames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(RankingTest, TopRowsAndTheExtraRow) {
    SceneObject* board = SceneObject::Create("Board");
    // The board stays inactive until its rows are set, so the widget wakes with them in place. The
    // frame before activation sorts the contestants, and the refresh on waking then reads a sorted
    // list.
    board->SetActive(false);
    std::vector<RankingCell*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(MakeCell(fmt::format("Row{}", i), board->transform()));
    RankingCell* extra = MakeCell("Extra", board->transform());
    auto* widget = board->AddComponent<RealTimeRankingWidget>();
    widget->SetRows(rows, extra);

    // Fewer contestants than rows, the human among them: the surplus rows and the extra row hidden.
    Add({"Ava", 30});
    RankedPlayer* you = Add({"You", 10, true});
    Frames(1);
    board->SetActive(true);  // refreshes once when it wakes
    EXPECT_EQ(Shown(rows[0]), "1 Ava 30pts");
    EXPECT_EQ(Shown(rows[1]), "2 You 10pts");
    EXPECT_EQ(Shown(rows[2]), "hidden");
    EXPECT_EQ(Shown(rows[4]), "hidden");
    EXPECT_EQ(Shown(extra), "hidden");

    // Eight contestants, the human sixth: rows 1-5 and the extra row with rank 6.
    for (Entry e : {Entry{"Ben", 90}, Entry{"Cat", 80}, Entry{"Dan", 70}, Entry{"Eve", 60}, Entry{"Fox", 5}, Entry{"Gus", 1}}) Add(e);
    Frames(1);
    EXPECT_EQ(Shown(rows[0]), "1 Ben 90pts");
    EXPECT_EQ(Shown(rows[4]), "5 Ava 30pts");
    EXPECT_EQ(Shown(extra), "6 You 10pts");

    // 10 + 65 = 75 puts the player between Cat on 80 and Dan on 70. The extra row is switched off
    // but keeps its old text, which the last check below relies on.
    you->AddPoints(65);  // climbs to third: the extra row goes
    Frames(1);
    EXPECT_EQ(Shown(rows[2]), "3 You 75pts");
    EXPECT_EQ(Shown(extra), "hidden");

    // No human below the rows: the extra row shows what it showed before, unfilled.
    Destroy(you->gameObject());
    Frames(1);
    // A removal alone does not ask for a new sort, so the change is announced by hand to make the
    // widget refresh. Seven contestants remain for five rows and none of them is human.
    Ranking::ScoreChanged();
    Frames(1);
    EXPECT_EQ(Shown(rows[4]), "5 Ava 30pts");
    EXPECT_EQ(Shown(extra), "6 You 10pts");  // shown, still with what it was last filled with
}

TEST_F(RankingTest, CellsShowRankColoursAndSizes) {
    RankingCell* cell = MakeCell("Row");
    cell->SetColorLocalPlayerDifferent(true);
    cell->SetFontSizeChangePerPosition(3);
    // The base for the shrinking size. Each position takes off 3, so index 2 gives 40 - 2 * 3 = 34
    // and index 8 gives 40 - 8 * 3 = 16.
    cell->nameText()->setFontSize(40);
    RankedPlayer* you = Add({"You", 120, true});
    RankedPlayer* bot = Add({"Bot", 7});
    struct Case {
        const RankedPlayer* player;
        int position;
        std::string shown;
        glm::vec4 icon, background, name;
        int maxSize;
    };
    // The icon colour follows the position: one colour each for the first three places and black
    // for the rest. Background and name colour follow whether the player is human. Positions are
    // passed from 0 and shown from 1.
    const Case cases[] = {
        {you, 0, "1 You 120pts", RankingCell::YELLOW, RankingCell::GREY, RankingCell::GREY, 40},
        {bot, 1, "2 Bot 7pts", RankingCell::GREY, RankingCell::BLACK, RankingCell::BLACK, 37},
        {bot, 2, "3 Bot 7pts", RankingCell::MAGENTA, RankingCell::BLACK, RankingCell::BLACK, 34},
        {you, 8, "9 You 120pts", RankingCell::BLACK, RankingCell::GREY, RankingCell::GREY, 16},
    };
    for (const Case& c : cases) {
        // The same cell is filled again for each case. Sizes must therefore come from the base of
        // 40 and not from the previous result, or the third case would give 31 instead of 34.
        cell->Init(c.player, c.position);
        EXPECT_EQ(Shown(cell), c.shown);
        EXPECT_EQ(cell->icon()->color(), c.icon) << c.shown;
        EXPECT_EQ(cell->background()->color(), c.background) << c.shown;
        EXPECT_EQ(cell->nameText()->color(), c.name) << c.shown;
        EXPECT_EQ(cell->nameText()->resizeTextMaxSize(), c.maxSize) << c.shown;
    }
}

TEST_F(RankingTest, TheFullTableIsBuiltOnce) {
    for (Entry e : {Entry{"Ava", 3}, Entry{"Ben", 9}, Entry{"You", 5, true}}) Add(e);
    Frames(1);
    SceneObject* canvas = SceneObject::Create("Table");
    canvas->SetActive(false);
    canvas->AddComponent<RectTransform>();
    auto* layout = canvas->AddComponent<VerticalLayoutGroup>();
    RankingCell* model = MakeCell("Model", canvas->transform());
    // The model is only a template and stays hidden. The cells made from it must come out active,
    // otherwise Shown would return "hidden" for them.
    model->gameObject()->SetActive(false);
    auto* widget = canvas->AddComponent<RankingWidget>();
    widget->SetModel(model, layout);
    // Activated only after SetModel, so the widget has its model and layout when it wakes. The
    // contestants were already sorted by the frame above.
    canvas->SetActive(true);
    Frames(1);
    ASSERT_EQ(widget->cells().size(), 3u);
    EXPECT_EQ(Shown(widget->cells()[0]), "1 Ben 9pts");
    EXPECT_EQ(Shown(widget->cells()[1]), "2 You 5pts");
    EXPECT_EQ(Shown(widget->cells()[2]), "3 Ava 3pts");
    EXPECT_EQ(widget->cells()[2]->transform()->parent(), canvas->transform());
    // With 99 points this one would lead a rebuilt table. Two frames later the count and the first
    // row are unchanged, so the table is a snapshot and not a live view.
    Add({"Late", 99});
    Frames(2);
    EXPECT_EQ(widget->cells().size(), 3u);  // built once
    EXPECT_EQ(Shown(widget->cells()[0]), "1 Ben 9pts");
}

// Needs no engine, as the tables and the cursor are static. They are restored on both sides of a
// test because shuffles and draws change them for everyone, and the tests here count on the built
// order and a cursor at 0.
class NameTablesTest : public ::testing::Test {
protected:
    void SetUp() override { RandomAINameManager::RestoreTables(); }
    void TearDown() override { RandomAINameManager::RestoreTables(); }
};

TEST_F(NameTablesTest, TablesAsBuilt) {
    const std::vector<std::string>& full = RandomAINameManager::NameList();
    const std::vector<std::string>& restricted = RandomAINameManager::NameListRestricted();
    ASSERT_EQ(full.size(), 255u);
    ASSERT_EQ(restricted.size(), 170u);
    struct Probe {
        int position;
        const char* name;
    };
    // The probes pin entries at chosen positions, so a name added or lost shifts the later ones
    // and fails here. The comparison is exact: the entry at 68 ends in a space, and 206 and 207
    // hold the same name.
    for (Probe p : {Probe{0, "Aiden"}, {61, "Zach"}, {62, "张伟"}, {68, "李军 "}, {82, "はると"}, {93, "민준"}, {102, "동현"},
                    {103, "Baller"}, {106, "Boomer"}, {126, "Wiz"}, {127, "Abigail"}, {187, "Zoe"}, {206, "王秀兰"}, {207, "王秀兰"},
                    {218, "さな"}, {228, "윤서"}, {229, "Blaze"}, {252, "Venus"}, {254, "Kenji"}})
        EXPECT_EQ(full[static_cast<size_t>(p.position)], p.name) << p.position;
    // Repeated names are part of the table and must not be merged, or the size and each later
    // position would change.
    EXPECT_EQ(std::count(full.begin(), full.end(), "Jordan"), 2);
    EXPECT_EQ(std::count(full.begin(), full.end(), "ひなた"), 2);
    // The restricted table is three ranges of the full one in the same order: 0 to 61, 106 to 187
    // and 229 to 254. That gives 62 + 82 + 26 = 170 names.
    std::vector<std::string> expected(full.begin(), full.begin() + 62);
    expected.insert(expected.end(), full.begin() + 106, full.begin() + 188);
    expected.insert(expected.end(), full.begin() + 229, full.end());
    EXPECT_EQ(restricted, expected);
}

TEST_F(NameTablesTest, DrawsWrapAndShareOneCursor) {
    std::vector<std::string> drawn;
    // 255 draws use up the table and the 256th wraps to index 0, which leaves the shared cursor at
    // 1.
    for (int i = 0; i < 256; ++i) drawn.push_back(RandomAINameManager::GetRandomName());
    EXPECT_EQ(drawn[0], "Aiden");
    EXPECT_EQ(drawn[1], "Alex");
    EXPECT_EQ(drawn[254], "Kenji");
    EXPECT_EQ(drawn[255], "Aiden");
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);

    // The restricted table wraps at 170; full draws past its end make it start over.
    for (int i = 1; i < 169; ++i) RandomAINameManager::GetRandomNameRestricted();
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "Kenji");
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "Aiden");
    // 199 full draws take the cursor from 1 to 200, valid for 255 names but past the restricted
    // 170. The restricted draw then starts over at 0 instead of reading index 200.
    for (int i = 1; i < 200; ++i) RandomAINameManager::GetRandomName();
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 200);
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "Aiden");
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);
}

TEST_F(NameTablesTest, TheSameSeedGivesTheSameShuffle) {
    // Restores first, so each shuffle begins from the built order and only the seed makes a
    // difference. The pair holds copies of both tables, which later restores and shuffles cannot
    // change.
    auto shuffled = [](int seed) {
        RandomAINameManager::RestoreTables();
        RandomAINameManager::ShuffleList(seed);
        return std::pair(RandomAINameManager::NameList(), RandomAINameManager::NameListRestricted());
    };
    const auto first = shuffled(42);
    EXPECT_EQ(shuffled(42), first);
    EXPECT_NE(shuffled(43).first, first.first);
    EXPECT_NE(first.first[0], "Aiden");  // every name leaves its place
    // The comma expression restores the tables before the built list is copied. The shuffled list
    // is safe from this, as it is taken from the copy in first.
    std::vector<std::string> sorted = first.first, built = (RandomAINameManager::RestoreTables(), RandomAINameManager::NameList());
    std::sort(sorted.begin(), sorted.end());
    std::sort(built.begin(), built.end());
    EXPECT_EQ(sorted, built);  // the same names, moved

    // A seed of 0 keeps the generator where it is: two shuffles from the same state agree.
    RandomAINameManager::RestoreTables();
    Random::InitState(7);
    RandomAINameManager::ShuffleList(0);
    const auto fromState = RandomAINameManager::NameList();
    RandomAINameManager::RestoreTables();
    Random::InitState(7);
    // A negative seed behaves like 0. From the same generator state it must repeat the shuffle
    // above, which it would not if -3 were used as a seed of its own.
    RandomAINameManager::ShuffleList(-3);
    EXPECT_EQ(RandomAINameManager::NameList(), fromState);
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);  // a shuffle leaves the cursor
}

}  // namespace
