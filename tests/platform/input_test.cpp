// Input: per-frame down / held / up, queued changes, scripted input files, touch mirroring, screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_driver.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/input/scripted_input_source.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// One letter per frame: D down (and held), H held, U up, . nothing.
char PointerFrame() {
    // A '?' stands for a contradiction, such as down without held here or up while still held
    // below. No expected string contains one, so these combinations are checked in every frame
    // that is sampled.
    if (Input::GetMouseButtonDown(0)) return Input::GetMouseButton(0) ? 'D' : '?';
    if (Input::GetMouseButtonUp(0)) return Input::GetMouseButton(0) ? '?' : 'U';
    return Input::GetMouseButton(0) ? 'H' : '.';
}

// The same letters as PointerFrame, for one key.
char KeyFrame(KeyCode k) {
    if (Input::GetKeyDown(k)) return Input::GetKey(k) ? 'D' : '?';
    if (Input::GetKeyUp(k)) return Input::GetKey(k) ? '?' : 'U';
    return Input::GetKey(k) ? 'H' : '.';
}

class InputTest : public testsupport::EngineTest {
protected:
    // Samples after each frame, so character i of the result describes frame i + 1 and the
    // string's length is the number of frames run.
    std::string RunPointer(int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out += PointerFrame();
        }
        return out;
    }
};

TEST_F(InputTest, PressHoldReleaseGiveOneFrameOfDownAndOfUp) {
    InputDriver::Press({100, 200});
    EXPECT_EQ(RunPointer(3), "DHH");
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
    // A move takes no frame of its own: it is applied together with the release, so the next frame
    // already reads U.
    InputDriver::Move({150, 250});
    InputDriver::Release();
    EXPECT_EQ(RunPointer(2), "U.");
    EXPECT_EQ(Input::mousePosition(), glm::vec3(150, 250, 0));  // released where it was moved to

    // A press and a release that arrive together: down in one frame, up in the next.
    InputDriver::Tap({10, 20});
    EXPECT_EQ(RunPointer(3), "DU.");
    // Three changes at once take three frames, in order.
    InputDriver::Tap({10, 20});
    InputDriver::Press({30, 40});
    // Press, release and press fill frames 1 to 3 as D, U, D; nothing is left for frame 4, which
    // reads H.
    EXPECT_EQ(RunPointer(4), "DUDH");
    EXPECT_EQ(Input::mousePosition(), glm::vec3(30, 40, 0));
    // Lets go of the pointer that the last sequence left held, and the frame after it uses up the
    // release before the keys are tried.
    InputDriver::Release();
    Frames(1);

    // Keys follow the same rule, each key on its own.
    InputDriver::KeyDown(KeyCode::Space);
    InputDriver::KeyUp(KeyCode::Space);
    // Space's release cannot share a frame with its press, so it waits for frame 2, and Escape,
    // queued behind it, goes down in that same frame. This is why anyKeyDown is true in frames 1
    // and 2 and false in frame 3.
    InputDriver::KeyDown(KeyCode::Escape);
    std::string space, escape, any;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        space += KeyFrame(KeyCode::Space);
        escape += KeyFrame(KeyCode::Escape);
        any += Input::anyKeyDown() ? 'y' : 'n';
    }
    EXPECT_EQ(space, "DU.");
    EXPECT_EQ(escape, ".DH");  // the keyboard's events stay in order: it waits behind Space's release
    EXPECT_EQ(any, "yyn");
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, TouchMirrorsThePrimaryPointer) {
    EXPECT_EQ(Input::touchCount(), 0);
    InputDriver::Press({100, 100});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    InputDriver::Move({130, 90});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The change since the previous frame: (130 - 100, 90 - 100).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));
    // With no new move the touch stays but turns Stationary.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputDriver::Release();
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);  // the frame it lifts still has the touch
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    LogCapture log;
    // With no touch present the call logs one error and returns a touch whose fingerId is 0, so a
    // caller must look at touchCount first. An unknown mouse button below is likewise logged and
    // reads as not held.
    Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "GetTouch"), 1);
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no mouse button 3"), 1);
}

TEST_F(InputTest, ScriptedEventsArriveInTheFrameOfTheirTime) {
    // Frames are 1/60 s: t = 0.1 falls in frame 6, t = 0.2 in frame 12.
    auto script = std::make_unique<ScriptedInputSource>();
    script->Press(0.1, {50, 60});
    script->Release(0.1);  // released at the same time as pressed
    script->Press(0.2, {70, 80});
    script->Release(0.25, {90, 100});
    script->KeyDown(0.2, KeyCode::F5);
    // AddSource takes over ownership, so a plain pointer is kept for asking finished() at the end.
    ScriptedInputSource* raw = script.get();
    InputSystem::Get()->AddSource(std::move(script));
    std::string pointer, key;
    for (int i = 0; i < 18; ++i) {
        Frames(1);
        pointer += PointerFrame();
        key += KeyFrame(KeyCode::F5);
    }
    // The press at 0.1 lands in frame 6 and its simultaneous release is pushed to frame 7. The
    // press at 0.2 lands in frame 12 and the release at 0.25, which is 15 / 60, in frame 15.
    EXPECT_EQ(pointer, ".....DU....DHHU...");
    EXPECT_EQ(key, "...........DHHHHHH");
    EXPECT_EQ(Input::mousePosition(), glm::vec3(90, 100, 0));
    // True although F5 is still held: a script is finished when its events have run out, not when
    // its keys are up.
    EXPECT_TRUE(raw->finished());
}

TEST_F(InputTest, ScriptFileDrivesPressesOnTheUi) {
    StartEngine(testsupport::FixturePath("ui"));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    auto* button = SceneObject::Find("PlayButton")->GetComponent<Button>();
    int clicks = 0;
    // Counts clicks at the button itself, so the test covers the path from script file through the
    // input system to the UI.
    button->onClick().AddListener([&] { ++clicks; });
    ASSERT_TRUE(InputSystem::Get()->AddScriptFile(testsupport::FixturePath("ui/scripts/tap_play.json")));
    std::string space;
    for (int i = 0; i < 48; ++i) {
        Frames(1);
        space += KeyFrame(KeyCode::Space);
    }
    EXPECT_EQ(clicks, 2);  // a press and release, then a tap
    // t = 0.5 is frame 30: the key goes down then, although the tap's release waits a frame.
    EXPECT_EQ(space.find('D'), 29u);
    // Index 35 is frame 36, six frames after the press. If the key never changed, find would
    // return npos and the comparison would fail.
    EXPECT_EQ(space.find('U'), 35u);
}

TEST_F(InputTest, BadScriptsAreRefusedWithOneLinePerProblem) {
    {
        LogCapture log;
        EXPECT_EQ(ScriptedInputSource::FromFile(testsupport::FixturePath("ui/scripts/malformed.json")), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_NE(log.lines()[0].text.find("malformed.json: malformed JSON"), std::string::npos) << log.lines()[0].text;
        // The capture still holds the line about the malformed file, so this problem is counted by
        // its text and not by the total.
        EXPECT_FALSE(InputSystem::Get()->AddScriptFile(testsupport::FixturePath("ui/scripts/none.json")));
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "none.json: missing file"), 1);
    }
    struct BadCase {
        const char* json;
        const char* problem;
    };
    // Each text breaks one rule, since the loop accepts exactly one error line per case. Events
    // are numbered from 0, so the bad second event is reported as event 1.
    const BadCase cases[] = {
        {R"([1, 2])", "an \"events\" array"},
        {R"({"events": [], "speed": 2})", "unknown key \"speed\""},
        {R"({"events": [], "units": "inches"})", "\"units\" must be"},
        {R"({"events": [{"press": [1, 2]}]})", "event 0: needs a time"},
        {R"({"events": [{"t": -1, "press": [1, 2]}]})", "event 0: needs a time"},
        {R"({"events": [{"t": 1}]})", "event 0: needs one of"},
        {R"({"events": [{"t": 1, "press": [1, 2], "release": true}]})", "has two actions"},
        {R"({"events": [{"t": 1, "tap": [1, 2]}, {"t": 1, "press": "here"}]})", "event 1: \"press\" needs a position"},
        {R"({"events": [{"t": 1, "release": false}]})", "\"release\" needs true or a position"},
        {R"({"events": [{"t": 1, "keyDown": "Hyper"}]})", "needs a key name"},
        {R"({"events": [{"t": 1, "press": [1, 2], "button": 7}]})", "\"button\" must be 0, 1 or 2"},
        {R"({"events": [{"t": 1, "jump": true}]})", "unknown key \"jump\""},
    };
    for (const BadCase& c : cases) {
        // A new capture for each case starts the count at zero and makes lines()[0] the line of
        // this case.
        LogCapture log;
        EXPECT_EQ(ScriptedInputSource::FromText(c.json, "case.json"), nullptr) << c.json;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.json;
        EXPECT_NE(log.lines()[0].text.find(c.problem), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("case.json"), std::string::npos);
    }
}

TEST_F(InputTest, ScriptPositionsMayBeScreenFractions) {
    auto script = ScriptedInputSource::FromText(R"({"units": "screen", "events": [{"t": 0, "press": [0.5, 0.25]}]})", "fractions");
    ASSERT_NE(script, nullptr);
    InputSystem::Get()->AddSource(std::move(script));
    Frames(1);
    // 0.5 * 1080 = 540 and 0.25 * 1920 = 480. The y fraction is not flipped, so script positions
    // count from the bottom-left like mousePosition.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(540, 480, 0));  // of the default 1080 x 1920 screen
}

TEST_F(InputTest, KeyNamesReadBack) {
    const std::pair<const char*, KeyCode> cases[] = {
        {"A", KeyCode::A}, {"Z", KeyCode::Z}, {"Alpha0", KeyCode::Alpha0}, {"Alpha9", KeyCode::Alpha9}, {"Space", KeyCode::Space},
        {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape}, {"UpArrow", KeyCode::UpArrow}, {"LeftArrow", KeyCode::LeftArrow},
        {"F1", KeyCode::F1}, {"F12", KeyCode::F12}, {"LeftShift", KeyCode::LeftShift},
    };
    for (const auto& [name, key] : cases) {
        // Starts at None, which is in none of the cases, so a lookup that leaves the value
        // untouched cannot pass.
        KeyCode read = KeyCode::None;
        EXPECT_TRUE(KeyCodeFromName(name, read)) << name;
        EXPECT_EQ(read, key) << name;
        EXPECT_EQ(KeyCodeName(key), name);
    }
    KeyCode k;
    // A lower-case letter is accepted when reading.
    EXPECT_TRUE(KeyCodeFromName("q", k));
    EXPECT_EQ(k, KeyCode::Q);
    // The edges of the accepted names: function keys run from F1 to F12, Alpha needs its digit,
    // and a letter key is a single letter.
    for (const char* bad : {"", "F0", "F13", "Alpha", "Hyper", "AA"}) EXPECT_FALSE(KeyCodeFromName(bad, k)) << bad;
}

TEST_F(InputTest, ScreenComesFromTheProjectAndFollowsTheWindow) {
    EXPECT_EQ(Screen::width(), 1080);  // no project: the default phone screen
    EXPECT_EQ(Screen::height(), 1920);
    StartEngine(testsupport::FixturePath("ui"));
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);

    Screen::setSafeArea({0, 40, 540, 880});  // a notch and a home bar
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 40, 540, 880}));
    // A new resolution discards the safe area set before and makes it the full new screen, so
    // insets have to be set again after a resize.
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));

    LogCapture log;
    // A zero width is refused with one error, and the previous 720 stays in force.
    Screen::SetResolution(0, 100);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
