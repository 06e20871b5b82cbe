// The value widgets: the timed count-up of the coin and resource counters, the XP bar easing up and
// dropping, the level texts, and the score widget on its three screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_sound_list.h"
#include "core/facade/audio_service.h"
#include "core/facade/keystone.h"
#include "gameplay_kit/economy/resources_manager.h"
#include "gameplay_kit/economy/simple_bank.h"
#include "gameplay_kit/progression/exp_data.h"
#include "gameplay_kit/progression/experience.h"
#include "gameplay_kit/progression/experience_manager.h"
#include "gameplay_kit/progression/score_manager.h"
#include "gameplay_kit/widgets/coin_widget.h"
#include "gameplay_kit/widgets/experience_widget.h"
#include "gameplay_kit/widgets/resources_widget.h"
#include "gameplay_kit/widgets/score_widget.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

using namespace engine;
using namespace TBGameplay;

namespace {

// Records the sounds asked of the audio manager.
class RecordingAudio : public TBCore::IAudioService {
public:
    // Nothing is played. Each call becomes one line of text, so a test can compare the number of
    // calls and all their arguments at once. The callback is noted as present or absent and is not
    // called, so code waiting for it would not go on.
    void Play(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping, std::function<void()> callback,
              int channel, float pitch) override {
        // The clip is recognised by its address within this object's own sound list, so it only
        // reads as NewRecord if the caller fetched it through GetAudioSoundList.
        played.push_back(fmt::format("{} delay {} force {} loop {} callback {} channel {} pitch {}", clipRef == &sounds.NewRecord ? "NewRecord" : "other",
                                     delay, force, looping, static_cast<bool>(callback), channel, pitch));
    }
    void PlayOneShot(AudioClip*, int, float, float) override {}
    void Stop(int) override {}
    TBAudio::AudioSoundList* GetAudioSoundList() override { return &sounds; }
    const TBAudio::AudioClipReference* FindSound(std::string_view) override { return nullptr; }
    bool GetSFXEnabled() const override { return true; }
    void SetSFXEnabled(bool) override {}
    bool GetMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}

    TBAudio::AudioSoundList sounds;
    std::vector<std::string> played;
};

class ValueWidgetsTest : public testsupport::EngineTest {
protected:
    static constexpr float kFrame = 0.01f;  // three frames to each 0.03 s step

    void SetUp() override {
        EngineTest::SetUp();
        // The keystone receives a plain pointer to a fixture member, which stays valid until
        // TearDown resets the keystone.
        TBCore::Keystone::Instance().InitialiseAudioKeystone(&m_audio);
    }
    void TearDown() override {
        // The engine stops before the keystone is reset, so code that runs while the scene shuts
        // down can still reach the audio service.
        StopEngine();
        TBCore::Keystone::Reset();
    }
    static Text* MakeText(const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<RectTransform>();
        return o->AddComponent<Text>();
    }
    // The texts shown, one entry per change, over the given game time; with the time of the last change.
    std::vector<std::string> Watch(const Text* text, float seconds, double* lastChange = nullptr) {
        std::vector<std::string> shown;
        const double start = Time::timeAsDouble();
        // Adding one half rounds to the nearest frame count; without it 0.12 / 0.01 could come out
        // just below 12 and lose a frame.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            eng().Step(kFrame);
            // The first change is judged against the text the last watch ended with, later ones
            // against the last entry. A text that never moves therefore gives an empty list and
            // leaves lastChange untouched.
            if (shown.empty() ? text->text() != m_before : text->text() != shown.back()) {
                shown.push_back(text->text());
                if (lastChange) *lastChange = Time::timeAsDouble() - start;
            }
        }
        // The next watch starts from this text. A test that changes the text outside Watch has to
        // update m_before itself, or that change is reported as the first entry.
        m_before = text->text();
        return shown;
    }
    CoinWidget* MakeCoinWidget(Text* text, int speed = 4) {
        SceneObject* o = SceneObject::Create("Coins");
        // The object stays inactive until text and speed are set, so the widget already has both
        // when it starts up.
        o->SetActive(false);
        auto* widget = o->AddComponent<CoinWidget>();
        widget->SetText(text);
        widget->SetSpeed(speed);
        o->SetActive(true);
        // This is read after activation because the widget writes its starting value then, and
        // that must not count as a change.
        m_before = text->text();
        return widget;
    }

    testsupport::TempDataFolder m_data{"kit-widgets"};
    std::string m_before;
    RecordingAudio m_audio;
};

TEST_F(ValueWidgetsTest, CoinsCountUpInShrinkingSteps) {
    Text* text = MakeText("Money");
    MakeCoinWidget(text);
    EXPECT_EQ(text->text(), "0");
    SimpleBank::Instance()->AddMoney(100);
    // Each step is the remaining gap divided by the speed of 4, rounded down, but at least 1: 100
    // / 4 = 25, 75 / 4 = 18 gives 43, 57 / 4 = 14 gives 57. From 93 on the quotient is at most 1,
    // so the rest goes one by one.
    EXPECT_EQ(Watch(text, 1.0f),
              (std::vector<std::string>{"25", "43", "57", "67", "75", "81", "85", "88", "91", "93", "94", "95", "96", "97", "98", "99", "100"}));

    SimpleBank::Instance()->OverrideMoney(0);
    // The count back to 0 is run to its end, so the next one starts from a settled 0.
    Watch(text, 1.0f);
    SimpleBank::Instance()->AddMoney(1000);
    double last = 0;
    const std::vector<std::string> up = Watch(text, 1.5f, &last);
    // The size is asserted, not just expected, because fixed positions up to 24 are read below.
    ASSERT_EQ(up.size(), 25u);  // 25 steps ...
    EXPECT_EQ(std::vector<std::string>(up.begin(), up.begin() + 4), (std::vector<std::string>{"250", "437", "577", "682"}));
    EXPECT_EQ(up[22], "998");  // ... the last ones by one
    EXPECT_EQ(up[23], "999");
    EXPECT_EQ(up[24], "1,000");
    // 25 steps of 0.03 s make 0.75 s; the tolerance allows the last change to fall about one step
    // earlier or later.
    EXPECT_NEAR(last, 0.75, 0.031);  // ... over 0.75 s of game time

    SimpleBank::Instance()->AddMoney(-100);  // counting down the same way
    const std::vector<std::string> down = Watch(text, 1.5f);
    // The step follows the size of the gap, whatever its direction: the gap is 100 again, so the
    // amounts are 25, 18, 14 and 10 as before, now subtracted.
    EXPECT_EQ(std::vector<std::string>(down.begin(), down.begin() + 4), (std::vector<std::string>{"975", "957", "943", "933"}));
    EXPECT_EQ(down.back(), "900");
}

TEST_F(ValueWidgetsTest, ANewTargetMidCountFinishesTheOldOneFirst) {
    Text* text = MakeText("Money");
    auto* widget = MakeCoinWidget(text);
    SimpleBank::Instance()->AddMoney(1000);
    // 0.12 s are twelve frames and so four steps, which leaves the count running at 682 when the
    // next money arrives.
    EXPECT_EQ(Watch(text, 0.12f), (std::vector<std::string>{"250", "437", "577", "682"}));
    SimpleBank::Instance()->AddMoney(500);
    EXPECT_EQ(text->text(), "1,000");  // at once
    // The jump to 1,000 happened outside Watch, so it is taken over here; the next list then
    // begins with the first step of the new count.
    m_before = text->text();
    const std::vector<std::string> on = Watch(text, 1.5f);
    // The new count starts from the finished old target: the gap is 500, a quarter of it 125.
    EXPECT_EQ(on.front(), "1,125");
    EXPECT_EQ(on.back(), "1,500");
    EXPECT_EQ(widget->ShownValue(), 1500);

    SimpleBank::Instance()->OverrideMoney(1500);  // the same target again: nothing moves
    EXPECT_TRUE(Watch(text, 0.2f).empty());
}

TEST_F(ValueWidgetsTest, SpeedsBelowOneCloseTheWholeGap) {
    Text* coins = MakeText("Money");
    // A speed of 0 cannot serve as a divisor, so the first step takes the whole gap and a single
    // change is seen.
    MakeCoinWidget(coins, 0);
    SimpleBank::Instance()->AddMoney(12345);
    EXPECT_EQ(Watch(coins, 0.3f), (std::vector<std::string>{"12,345"}));

    ResourcesManager::Instance()->RegisterResource("gems");
    Text* gems = MakeText("Gems");
    SceneObject* o = SceneObject::Create("GemWidget");
    o->SetActive(false);
    auto* widget = o->AddComponent<ResourcesWidget>();
    // The resource is registered before this and named while the object is inactive, because the
    // widget looks it up when it starts.
    widget->SetResource(gems, "gems");
    widget->SetSpeed(0);
    o->SetActive(true);
    m_before = gems->text();
    ResourcesManager::Instance()->Add("keys", 5);  // not this widget's resource
    ResourcesManager::Instance()->Add("gems", 40);
    EXPECT_EQ(Watch(gems, 0.3f), (std::vector<std::string>{"40"}));
}

TEST_F(ValueWidgetsTest, ResourceCounterFollowsItsOwnResourceOnly) {
    ResourcesManager* resources = ResourcesManager::Instance();
    resources->RegisterResource("gems");
    resources->RegisterResource("keys");
    resources->Add("gems", 8);
    Text* text = MakeText("Gems");
    SceneObject* o = SceneObject::Create("GemWidget");
    o->SetActive(false);
    o->AddComponent<ResourcesWidget>()->SetResource(text, "gems");
    o->SetActive(true);
    m_before = text->text();
    // The 8 gems held before the widget appeared are shown at once, without counting up from 0.
    EXPECT_EQ(text->text(), "8");
    resources->Add("keys", 1000);
    EXPECT_TRUE(Watch(text, 0.3f).empty());
    resources->Add("gems", 12);
    // No speed was set here, and the steps fit a divisor of 4: the gap of 12 gives 3, then 9 / 4 =
    // 2, then 7 / 4 = 1 and single steps to 20.
    EXPECT_EQ(Watch(text, 0.5f), (std::vector<std::string>{"11", "13", "14", "15", "16", "17", "18", "19", "20"}));
}

TEST_F(ValueWidgetsTest, AnUnregisteredResourceFailsInInit) {
    LogCapture log;
    Text* text = MakeText("Nothing");
    // The dash is a text the counter would not write itself, so finding it again at the end proves
    // that the failed widget left the text alone.
    text->setText("-");
    SceneObject* o = SceneObject::Create("Widget");
    o->SetActive(false);
    o->AddComponent<ResourcesWidget>()->SetResource(text, "stars");
    o->SetActive(true);
    Frames(5);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "ResourcesWidget on Widget: resource \"stars\" is not registered"), 1);
    EXPECT_EQ(text->text(), "-");
}

class ExperienceWidgetTest : public ValueWidgetsTest {
protected:
    void SetUp() override {
        ValueWidgetsTest::SetUp();
        // Experience is given only the raw pointer, so the fixture keeps the table alive for as
        // long as the test runs.
        m_table = std::make_shared<ExpData>();
        // The first number of each entry is the total XP at which that level ends, so level 2
        // spans 100 to 300, which is 200 XP.
        m_table->levelData = {{100, 10}, {300, 20}, {600, 30}};
        SceneObject* o = SceneObject::Create("Experience");
        o->SetActive(false);
        o->AddComponent<Experience>()->SetXPData(m_table.get());
        m_manager = o->AddComponent<ExperienceManager>();
        o->SetActive(true);
    }
    ExperienceWidget* MakeWidget() {
        SceneObject* o = SceneObject::Create("XpBar");
        o->SetActive(false);
        m_level = MakeText("Level");
        m_next = MakeText("Next");
        SceneObject* bar = SceneObject::Create("Bar");
        bar->AddComponent<RectTransform>();
        m_bar = bar->AddComponent<Image>();
        auto* widget = o->AddComponent<ExperienceWidget>();
        widget->SetParts(m_level, m_next, m_bar);
        widget->SetAffixes("Level", "");
        o->SetActive(true);
        return widget;
    }
    std::vector<float> Fills(int steps) {
        std::vector<float> fills;
        for (int i = 0; i < steps; ++i) {
            // One engine step of 0.03 s equals one step of the bar, so each entry is the result of
            // a single easing step.
            eng().Step(0.03f);
            fills.push_back(m_bar->fillAmount());
        }
        return fills;
    }
    std::shared_ptr<ExpData> m_table;
    ExperienceManager* m_manager = nullptr;
    Text *m_level = nullptr, *m_next = nullptr;
    Image* m_bar = nullptr;
};

TEST_F(ExperienceWidgetTest, TheBarEasesUpAndDropsAtOnce) {
    // XP given before the widget exists has to show at once: 20 of 100 fills the bar to 0.2 with
    // no easing.
    m_manager->GiveXP(20);
    MakeWidget();
    EXPECT_FLOAT_EQ(m_bar->fillAmount(), 0.2f);
    m_manager->GiveXP(70);
    const std::vector<float> up = Fills(14);
    // The target is 90 of 100, a gap of 0.7: 0.2 + 0.7 / 4 = 0.375, then 0.375 + 0.525 / 4 =
    // 0.50625.
    EXPECT_NEAR(up[0], 0.375f, 1e-5f);    // a quarter of the gap
    EXPECT_NEAR(up[1], 0.50625f, 1e-5f);
    float previous = 0.2f;
    size_t reached = up.size();
    for (size_t i = 0; i < up.size(); ++i) {
        // The exact comparison works because the final step sets the bar to the target itself and
        // does not add up to it. This line must come before the speed check, as the snap may be
        // shorter than 0.02.
        if (up[i] == 0.9f && reached == up.size()) reached = i;
        if (reached == up.size()) EXPECT_GE(up[i] - previous, 0.02f - 1e-6f) << i;  // never slower than the smallest step
        previous = up[i];
    }
    // Eight quarter steps leave a gap of about 0.07, whose quarter is below 0.02. Three steps of
    // 0.02 then leave about 0.01, which the twelfth step closes.
    EXPECT_EQ(reached, 11u);  // twelve steps, the last one a snap
    EXPECT_FLOAT_EQ(up.back(), 0.9f);

    m_manager->GiveXP(-60);
    EXPECT_FLOAT_EQ(Fills(1)[0], 0.3f);  // a fall is immediate
}

TEST_F(ExperienceWidgetTest, LevelTextsAndLevelUpsSetTheBarAtOnce) {
    MakeWidget();
    // The number stands between prefix and suffix with a space on either side, so an empty suffix
    // still leaves a trailing space.
    EXPECT_EQ(m_level->text(), "Level 1 ");
    EXPECT_EQ(m_next->text(), "Level 2 ");
    m_manager->GiveXP(60);
    // Two steps leave the bar on its way to 0.6, so the level-up arrives in the middle of an
    // easing.
    Fills(2);
    m_manager->GiveXP(100);  // level 2 with 60 of 200 in it: the texts change, the bar jumps
    EXPECT_EQ(m_level->text(), "Level 2 ");
    EXPECT_EQ(m_next->text(), "Level 3 ");
    EXPECT_NEAR(m_bar->fillAmount(), 0.3f, 1e-6f);
    // One more step must not move the bar: the unfinished easing towards 0.6 ended with the
    // level-up.
    EXPECT_NEAR(Fills(1)[0], 0.3f, 1e-6f);
}

class ScoreWidgetTest : public ValueWidgetsTest {
protected:
    struct Screen {
        ScoreWidget* widget;
        Text *score, *best, *session;
        SceneObject *bestTag, *dailyTag, *offOnBest, *offOnSessionBest;
        std::string Texts() const { return score->text() + " " + best->text() + " " + session->text(); }
    };
    Screen MakeScreen(ScoreWidget::TYPE where) {
        Screen s{};
        SceneObject* o = SceneObject::Create("ScoreScreen");
        // The widget reads the scores when it is activated, so its parts are wired up while the
        // object is inactive, and a test has to prepare the scores before calling this.
        o->SetActive(false);
        s.score = MakeText("Score");
        s.best = MakeText("Best");
        s.session = MakeText("Session");
        s.bestTag = SceneObject::Create("BestTag");
        s.dailyTag = SceneObject::Create("DailyTag");
        s.offOnBest = SceneObject::Create("OffOnBest");
        s.offOnSessionBest = SceneObject::Create("OffOnSessionBest");
        s.widget = o->AddComponent<ScoreWidget>();
        s.widget->SetWhere(where);
        s.widget->SetTexts(s.score, s.best, s.session);
        s.widget->SetTags(s.bestTag, s.dailyTag);
        s.widget->SetToDisable({s.offOnBest}, {s.offOnSessionBest});
        o->SetActive(true);
        return s;
    }
};

TEST_F(ScoreWidgetTest, GameOverScreenCases) {
    struct Case {
        int score, best, runBest;
        bool bestTag, dailyTag, offOnBest, offOnSessionBest, sound;
        int storedAfter;
    };
    // A score must be strictly above a best to count. 120 beats both, so both groups are switched
    // off but only the best tag shows; 95 beats just the 90 of this run; 100 against 100 beats
    // neither.
    const Case cases[] = {
        {120, 100, 90, true, false, false, false, true, 120},   // a new best
        {95, 100, 90, false, true, true, false, false, 100},    // a best of this run only
        {100, 100, 100, false, false, true, true, false, 100},  // equal to the best: nothing new
    };
    for (const Case& c : cases) {
        const std::string name = fmt::format("score {}, best {}, run best {}", c.score, c.best, c.runBest);
        StoredSettings::DeleteAll();
        // The stored best is written before the engine starts again, so the score manager of this
        // case finds it from the beginning.
        StoredSettings::SetInt("bestScoreDetaulf", c.best);
        StartEngine();
        // The audio service is registered again after the restart, and the recordings of the
        // previous case are dropped so that the sound check sees this case alone.
        TBCore::Keystone::Instance().InitialiseAudioKeystone(&m_audio);
        m_audio.played.clear();
        ScoreManager* scores = ScoreManager::Instance();
        // Counting a first game sets the best of this run. It is never above the stored best in
        // these rows, so that one is unchanged when the real score is set.
        scores->SetScore(c.runBest);
        scores->UpdateScores();
        scores->SetScore(c.score);

        const Screen s = MakeScreen(ScoreWidget::TYPE::GAMEOVER);
        EXPECT_EQ(s.bestTag->activeSelf(), c.bestTag) << name;
        EXPECT_EQ(s.dailyTag->activeSelf(), c.dailyTag) << name;
        EXPECT_EQ(s.offOnBest->activeSelf(), c.offOnBest) << name;
        EXPECT_EQ(s.offOnSessionBest->activeSelf(), c.offOnSessionBest) << name;
        EXPECT_EQ(m_audio.played, c.sound ? std::vector<std::string>{"NewRecord delay 0 force true loop false callback false channel 2 pitch 1"}
                                          : std::vector<std::string>{})
            << name;
        // The texts show the bests as they stood before this game: the first row reads "120 100
        // 90" although 120 has been stored by then.
        EXPECT_EQ(s.Texts(), fmt::format("{} {} {}", c.score, c.best, c.runBest)) << name;
        EXPECT_EQ(StoredSettings::GetInt("bestScoreDetaulf", 0), c.storedAfter) << name;
        // Showing the game-over screen is what closes the game: it stores a new best and sets the
        // score back to 0.
        EXPECT_EQ(scores->Score(), 0) << name;

        s.widget->gameObject()->SetActive(false);  // shown again: the game was closed, the score reads 0
        s.widget->gameObject()->SetActive(true);
        EXPECT_EQ(s.score->text(), "0") << name;
    }
}

TEST_F(ScoreWidgetTest, StartAndGameScreens) {
    StoredSettings::SetInt("bestScoreDetaulf", 70);
    ScoreManager* scores = ScoreManager::Instance();
    scores->SetScore(40);
    // Counting the 40 makes it the best of this run and sets the score to 0; the stored best of 70
    // is higher and stays.
    scores->UpdateScores();
    const Screen start = MakeScreen(ScoreWidget::TYPE::START);
    const Screen game = MakeScreen(ScoreWidget::TYPE::GAME);
    EXPECT_EQ(start.Texts(), "0 70 40");
    EXPECT_EQ(game.Texts(), "0 70 40");
    scores->AddScore(12);
    EXPECT_EQ(game.score->text(), "12");  // the game screen follows the score
    EXPECT_EQ(start.score->text(), "0");
    // The stored best is kept under a key that ends in the placement's name, so it is written
    // before switching to "Other".
    StoredSettings::SetInt("bestScoreOther", 5);
    scores->ChangePlacement("Other");  // both refresh for the new placement
    // The best of the run is kept apart for each placement, so the 40 does not carry over, and the
    // running score of 12 is dropped as well.
    EXPECT_EQ(start.Texts(), "0 5 0");
    EXPECT_EQ(game.Texts(), "0 5 0");
}

}  // namespace
