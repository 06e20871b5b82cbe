// The timer widget (formats, count-down, time actions) and the typewriter text (timing, blips, tags).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_sound_list.h"
#include "core/facade/audio_service.h"
#include "core/facade/keystone.h"
#include "gameplay_kit/widgets/text_writer.h"
#include "gameplay_kit/widgets/timer_widget.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

using namespace engine;
using TBGameplay::TextWriter;
using TBGameplay::TimerWidget;
using Format = TBGameplay::TimerWidget::Format;

namespace {

// ---------------------------------------------------------------- TimerWidget

TEST(TimerFormatTest, ThreeFormats) {
    // Each row pairs a clock value in seconds with a format and the exact string that must come
    // out, so adding a format or a boundary means adding a row here.
    struct Case {
        float clock;
        Format format;
        const char* shown;
    };
    // The clock is cut down to whole seconds, not rounded: 3599.9 s gives 59:59 rather than 60:00.
    // Minutes are padded to two digits but not wrapped into hours, so 6000 s gives 100:00.
    // SECONDS_PLUS_1 adds one after the cut, which turns 2.7 into 3 and makes a clock at zero read
    // 1.
    const Case cases[] = {
        {75.4f, Format::MINUTES_SECONDS, "01:15"},
        {0.0f, Format::MINUTES_SECONDS, "00:00"},
        {59 * 60 + 59.9f, Format::MINUTES_SECONDS, "59:59"},
        {3600.0f, Format::MINUTES_SECONDS, "60:00"},
        {6000.0f, Format::MINUTES_SECONDS, "100:00"},
        {2.7f, Format::SECONDS, "2"},
        {0.0f, Format::SECONDS, "0"},
        {2.7f, Format::SECONDS_PLUS_1, "3"},
        {0.0f, Format::SECONDS_PLUS_1, "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerWidget::FormatTime(c.clock, c.format), c.shown) << c.clock;
}

// SetUp makes one label and MakeTimer makes a timer that writes to it, while the listeners on the
// timer's actions append to the shared record that the tests compare. A test calls MakeTimer once,
// because the listeners read the clock through m_timer, which a second call would point at another
// timer.
class TimerWidgetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* o = SceneObject::Create("Clock");
        o->AddComponent<RectTransform>();
        m_text = o->AddComponent<Text>();
    }
    TimerWidget* MakeTimer(Format format, std::vector<int> actionTimes = {}) {
        SceneObject* o = SceneObject::Create("Timer");
        o->SetActive(false);  // fields first, then Awake sorts the actions
        auto* timer = o->AddComponent<TimerWidget>();
        timer->SetDisplay(m_text);
        timer->setDisplayFormat(format);
        for (int t : actionTimes) {
            TimerWidget::TimeAction a;
            a.time = t;
            // The listener captures t by value because the loop variable is gone when it runs. It
            // looks m_timer up at firing time, which is why m_timer may still be null here and is
            // set after activation.
            a.action.AddListener([this, t] { fired.push_back({t, static_cast<int>(std::floor(m_timer->GetTime())), TimerWidget::ActionTime()}); });
            timer->timeActions().push_back(std::move(a));
        }
        o->SetActive(true);
        m_timer = timer;
        return timer;
    }
    // One firing: the action's own time, the whole second on the clock at that moment, and what
    // ActionTime() returned inside the listener. The last two agree even when an action fires
    // late, so ActionTime() is the current second and not the action's configured time.
    struct Fired {
        int action, second, actionTime;
        // The defaulted comparison is what lets EXPECT_EQ compare whole vectors of firings, order
        // included.
        bool operator==(const Fired&) const = default;
    };
    std::vector<Fired> fired;
    Text* m_text = nullptr;
    TimerWidget* m_timer = nullptr;
};

// The first text is 3 and not 4 because the clock has already moved below 3 when it is first
// written: 3 - 1/60 = 2.98, cut to 2, plus one. At zero the text stays at 1, since floor(0) + 1
// equals what the last second showed.
TEST_F(TimerWidgetTest, ACountDownShowsItsLastSecondsPlusOneAndReachesZeroOnce) {
    TimerWidget* timer = MakeTimer(Format::SECONDS_PLUS_1);
    int finished = 0;
    timer->StartCountDown(3, [&] {
        ++finished;
        EXPECT_FALSE(timer->IsRunning()) << "stopped before its callback runs";
        EXPECT_EQ(timer->GetTime(), 0.0f);
    });
    std::vector<std::string> shown;
    // Three seconds are 180 frames, so the limit of 200 leaves some slack yet ends the loop if the
    // timer fails to stop. The shown.empty() part guarantees at least one frame.
    for (int i = 0; i < 200 && (timer->IsRunning() || shown.empty()); ++i) {
        Frames(1);
        // Only changes of the text are kept, so about sixty equal frames become one entry.
        if (shown.empty() || shown.back() != m_text->text()) shown.push_back(m_text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(m_text->text(), "1") << "the last frame shows floor(0) + 1";
    // Half a second of further frames would expose a callback that runs again after the timer has
    // stopped.
    Frames(30);
    EXPECT_EQ(finished, 1);
    // The expected time is the count-down, one frame and the 30 frames above, about 3.52 s. The
    // tolerance of 0.05 s is three frames.
    EXPECT_NEAR(Time::time(), 3.0f + 1.0f / 60 + 30.0f / 60, 0.05f);
}

TEST_F(TimerWidgetTest, ACallbackThatRestartsTheCountDownIsShownInTheSameFrame) {
    TimerWidget* timer = MakeTimer(Format::SECONDS);
    int rounds = 0;
    // The callback is a named std::function so that it can pass itself on. It restarts the clock
    // in its first run only, because the second run finds rounds at 2.
    std::function<void()> again = [&] {
        if (++rounds < 2) timer->StartCountDown(10, again);
    };
    timer->StartCountDown(0.05f, again);
    // 0.05 s is three frames of 1/60 s, so four frames take the clock past zero. The new
    // count-down from 10 is then slightly under 10, which is cut to 9.
    Frames(4);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(m_text->text(), "9") << "the clock is read again after the callback";
}

TEST_F(TimerWidgetTest, TimeActionsFireLargestFirstOncePerSecondChange) {
    // The times are given out of order on purpose: the expected firing order 20, 10, 5 depends on
    // the sort done when the timer wakes.
    TimerWidget* timer = MakeTimer(Format::SECONDS, {10, 5, 20});
    timer->StartCountDown(30);
    while (timer->IsRunning()) Frames(1);
    EXPECT_EQ(fired, (std::vector<Fired>{{20, 20, 20}, {10, 10, 10}, {5, 5, 5}}));
    EXPECT_TRUE(timer->timeActions().empty()) << "consumed";
    Frames(10);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimerWidgetTest, AJumpPastSeveralActionsFiresOnePerLaterSecondChange) {
    TimerWidget* timer = MakeTimer(Format::SECONDS, {10, 5, 20});
    timer->StartCountDown(30);
    while (timer->GetTime() > 21.2f) Frames(1);
    // The clock has stopped just under 21.2, so its whole second is still 21 and the action at 20
    // must not be due yet. The jump below proves nothing if an action has already been used up.
    ASSERT_TRUE(fired.empty());
    timer->AddTime(4.9f - timer->GetTime());  // the next frame lands just under 4.9
    Frames(1);
    // At second 4 the actions at 20, 10 and 5 are all overdue, but each change of the whole second
    // releases one. The other two therefore follow at seconds 3 and 2, still largest first.
    EXPECT_EQ(fired, (std::vector<Fired>{{20, 4, 4}})) << "only the 20 s action fires in the jump";
    while (fired.size() < 2 && timer->IsRunning()) Frames(1);
    EXPECT_EQ(fired.back(), (Fired{10, 3, 3})) << "the next whole-second change";
    while (fired.size() < 3 && timer->IsRunning()) Frames(1);
    EXPECT_EQ(fired.back(), (Fired{5, 2, 2}));
}

TEST_F(TimerWidgetTest, PausedOrStoppedTimersNeitherShowNorFireAndResetGoesBackToTheStart) {
    TimerWidget* timer = MakeTimer(Format::MINUTES_SECONDS, {100});
    Frames(5);
    EXPECT_EQ(m_text->text(), "") << "a stopped timer writes nothing";
    EXPECT_TRUE(fired.empty());

    timer->StartTimer();
    Frames(1);
    // The action at 100 does not wait for the clock to climb to 100. With the clock near 0 it is
    // already below the action's time, which makes the action due at once.
    EXPECT_EQ(fired.size(), 1u) << "counting up, the first action fires in the first running frame";
    // Together with the frame above this makes 60 frames, one second of running time.
    Frames(59);
    EXPECT_NEAR(timer->GetTime(), 1.0f, 1e-4f);
    timer->PauseTimer();
    // The label gets a marker text, so a paused timer that still wrote its time would be noticed.
    m_text->setText("paused");
    Frames(30);
    EXPECT_NEAR(timer->GetTime(), 1.0f, 1e-4f);
    EXPECT_EQ(m_text->text(), "paused");
    timer->ResumeTimer();
    // 1 s plus 74 s is 75 s, and the next frame adds a fraction that the format cuts off, giving
    // 01:15.
    timer->AddTime(74);
    Frames(1);
    EXPECT_EQ(m_text->text(), "01:15");
    timer->Reset();
    EXPECT_EQ(timer->GetTime(), 0.0f) << "counting up: back to 0";
    EXPECT_TRUE(timer->IsRunning()) << "running is unchanged";

    timer->StartCountDown(8);
    // One second of counting moves the clock from 8 to about 7, so the reset has something to
    // undo.
    Frames(60);
    timer->Reset();
    EXPECT_EQ(timer->GetTime(), 8.0f) << "counting down: back to the count-down's start";
}

// ---------------------------------------------------------------- TextWriter

// Records the sounds asked of the audio manager.
class FakeAudio : public TBCore::IAudioService {
public:
    // The arguments of one Play call. The callback is reduced to whether there was one, as the
    // fake does not run it.
    struct Played {
        const TBAudio::AudioClipReference* clip;
        std::uint64_t delay;
        bool force, looping, hasCallback;
        int channel;
        float pitch;
    };
    void Play(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping, std::function<void()> callback,
              int channel, float pitch) override {
        played.push_back({clipRef, delay, force, looping, static_cast<bool>(callback), channel, pitch});
    }
    void PlayOneShot(AudioClip*, int, float, float) override {}
    void Stop(int) override {}
    // Callers get the fake's own list, so a test can identify a clip by its address inside that
    // list.
    TBAudio::AudioSoundList* GetAudioSoundList() override { return &sounds; }
    const TBAudio::AudioClipReference* FindSound(std::string_view) override { return nullptr; }
    bool GetSFXEnabled() const override { return true; }
    void SetSFXEnabled(bool) override {}
    bool GetMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}

    TBAudio::AudioSoundList sounds;
    std::vector<Played> played;
};

// The label allows one step per frame with the writer's default pause, and the fake audio is a
// member so that it outlives both the engine's objects and its registration in the Keystone.
class TextWriterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The service is registered before the writer exists, so the writer can find it from its
        // first step on.
        TBCore::Keystone::Instance().InitialiseAudioKeystone(&m_audio);
        SceneObject* o = SceneObject::Create("Box");
        o->AddComponent<RectTransform>();
        m_text = o->AddComponent<Text>();
        m_writer = o->AddComponent<TextWriter>();  // finds the Text on its object
    }
    // The engine goes down first, while the Keystone still holds the audio service. Resetting the
    // Keystone afterwards keeps a pointer to this fixture's fake from reaching the next test.
    void TearDown() override {
        EngineTest::TearDown();
        TBCore::Keystone::Reset();
    }
    // The label's text after SetText and after each following frame, until the callback ran (or limit frames).
    std::vector<std::string> Type(const std::string& message, int limit = 100) {
        bool done = false;
        std::vector<std::string> shown;
        m_writer->SetText(message, [&] { done = true; });
        // SetText types the first step before it returns, so this entry is already the first
        // character or tag span. An empty message also calls back in there, which leaves one empty
        // entry and runs no frame.
        shown.push_back(m_text->text());
        for (int i = 0; i < limit && !done; ++i) {
            Frames(1);
            // The callback comes a frame after the last step, when the text no longer changes.
            // Skipping that frame keeps the list to one entry per step.
            if (!done) shown.push_back(m_text->text());
        }
        EXPECT_TRUE(done) << message;
        return shown;
    }
    FakeAudio m_audio;
    Text* m_text = nullptr;
    TextWriter* m_writer = nullptr;
};

TEST_F(TextWriterTest, TypesOneCharacterPerPauseAndOneLetterTagSpansWhole) {
    struct Case {
        const char* message;
        bool richText;
        std::vector<std::string> steps;
    };
    // With rich text on, a one-letter tag and its matching end tag appear in one step with the
    // text between them, so the second row takes two steps and the same message takes ten with
    // rich text off. An unclosed tag, a mismatched end tag or a longer tag name is typed character
    // by character. The Chinese row shows that a step is a whole character, not a byte.
    const Case cases[] = {
        {"abc", true, {"a", "ab", "abc"}},
        {"a<b>bc</b>", true, {"a", "a<b>bc</b>"}},
        {"<i>x</i>y", true, {"<i>x</i>", "<i>x</i>y"}},
        {"a<b>bc</b>", false, {"a", "a<", "a<b", "a<b>", "a<b>b", "a<b>bc", "a<b>bc<", "a<b>bc</", "a<b>bc</b", "a<b>bc</b>"}},
        {"<b>x", true, {"<", "<b", "<b>", "<b>x"}},
        {"<u>x</i>", true, {"<", "<u", "<u>", "<u>x", "<u>x<", "<u>x</", "<u>x</i", "<u>x</i>"}},
        {"<color=red>x</color>", true, {"<", "<c", "<co", "<col", "<colo", "<color", "<color=", "<color=r", "<color=re", "<color=red",
                                        "<color=red>", "<color=red>x", "<color=red>x<", "<color=red>x</", "<color=red>x</c",
                                        "<color=red>x</co", "<color=red>x</col", "<color=red>x</colo", "<color=red>x</color",
                                        "<color=red>x</color>"}},
        {"中文", true, {"中", "中文"}},
        {"", true, {""}},
    };
    for (const Case& c : cases) {
        m_text->setSupportRichText(c.richText);
        EXPECT_EQ(Type(c.message), c.steps) << c.message;
    }
}

TEST_F(TextWriterTest, PauseIsGameTimeBetweenSteps) {
    // 0.04 s pauses at 1/60 s frames: a step in every third frame.
    SceneObject* o = SceneObject::Create("Slow");
    o->AddComponent<RectTransform>();
    Text* text = o->AddComponent<Text>();
    auto* slow = o->AddComponent<TextWriter>();
    // 0.04 s is 2.4 frames, so each pause ends on the third frame. Seven samples then see a three
    // times, b three times and c once.
    slow->setLetterPause(0.04f);
    slow->SetText("abc");
    std::string frames;
    for (int i = 0; i < 7; ++i) {
        // The last character is enough to tell the steps apart. The empty case is handled
        // separately because size() - 1 would wrap around and substr would throw.
        frames += text->text().empty() ? "-" : text->text().substr(text->text().size() - 1);
        Frames(1);
    }
    EXPECT_EQ(frames, "aaabbbc");
}

TEST_F(TextWriterTest, TheBlipSoundsOnEverySecondStepAcrossMessages) {
    Type("abcde");  // steps 1..5: blips on 2 and 4
    ASSERT_EQ(m_audio.played.size(), 2u);
    // This refers into the vector, so its checks must come before the clear() below.
    const FakeAudio::Played& p = m_audio.played[0];
    EXPECT_EQ(p.clip, &m_audio.sounds.Talk);
    EXPECT_EQ(p.delay, 0u);
    EXPECT_TRUE(p.force);
    EXPECT_FALSE(p.looping);
    EXPECT_FALSE(p.hasCallback);
    EXPECT_EQ(p.channel, 2);
    EXPECT_EQ(p.pitch, 1.0f);
    m_audio.played.clear();
    m_writer->SetText("x");  // the alternation carries over: this first step is the sixth
    EXPECT_EQ(m_audio.played.size(), 1u);
    m_text->setSupportRichText(true);
    m_audio.played.clear();
    Type("a<b>bc</b>d");  // steps 7, 8, 9: a tag span is one step and one alternation
    // Of steps 7, 8 and 9 only the eighth is even, hence one blip. Typed character by character
    // the message would take eleven steps, 7 to 17, and give five.
    EXPECT_EQ(m_audio.played.size(), 1u);
}

TEST_F(TextWriterTest, RestartFinishAndClear) {
    int firstCallback = 0, secondCallback = 0;
    m_writer->SetText("first message", [&] { ++firstCallback; });
    Frames(3);
    m_writer->SetText("two", [&] { ++secondCallback; });
    EXPECT_EQ(m_text->text(), "t") << "typing restarts with the new message";
    Frames(30);
    EXPECT_EQ(m_text->text(), "two");
    EXPECT_EQ(firstCallback, 0) << "the replaced typing's callback never runs";
    EXPECT_EQ(secondCallback, 1);

    int third = 0;
    m_writer->SetText("<b>whole</b> at once", [&] { ++third; });
    m_writer->FinishMessage();
    EXPECT_EQ(m_text->text(), "<b>whole</b> at once");
    Frames(30);
    EXPECT_EQ(third, 0) << "finishing does not call back";
    EXPECT_EQ(m_text->text(), "<b>whole</b> at once");

    m_writer->SetText("abcdef");
    Frames(1);
    m_writer->ClearMessage();
    EXPECT_EQ(m_text->text(), "");
    Frames(1);
    // Clearing empties the label but keeps the position in the message: a and b are gone, and the
    // next step adds c alone.
    EXPECT_EQ(m_text->text(), "c") << "typing goes on after a clear";

    LogCapture log;
    // This object has no Text. The writer must report that once, with the object's name, and
    // SetText must survive it. The log capture starts first so that an error from either call is
    // counted.
    auto* lost = SceneObject::Create("NoLabel")->AddComponent<TextWriter>();
    lost->SetText("nowhere");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "NoLabel"), 1);
}

}  // namespace

namespace {

// A message typed from the callback of the one before it: the common way to chain lines of dialogue.
TEST_F(TextWriterTest, TheCallbackCanTypeTheNextMessage) {
    int last = 0;
    m_writer->SetText("ab", [&] { m_writer->SetText("cd", [&] { ++last; }); });
    // The inner SetText runs while the outer typing is finishing, so the end of the first message
    // must not cancel the second. Two letters each need far fewer than ten frames.
    Frames(10);
    EXPECT_EQ(m_text->text(), "cd");
    EXPECT_EQ(last, 1);

    int afterEmpty = 0;  // an empty message calls back inside SetText, which starts the next one there
    m_writer->SetText("", [&] { m_writer->SetText("x", [&] { ++afterEmpty; }); });
    Frames(5);
    EXPECT_EQ(m_text->text(), "x");
    EXPECT_EQ(afterEmpty, 1);
}

}  // namespace
