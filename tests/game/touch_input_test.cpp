/*
 * Checks the way a press travels from the touch areas to gameplay listeners, the handler lists
 * behind the game events, and a component that flips objects on and off. A press is sent through
 * the static TouchArea::Input event; TouchAreaInput listens there and, while enabled, passes it on
 * through its own MouseDownEvents and MouseUpEvents. Listeners subscribe in Start, so a test that
 * adds them has to run a frame before it presses. The plain event tests record calls in the global
 * g_calls, which they clear before each part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base_behaviour.h"
#include "game/gameplay_events.h"
#include "game/touch_input/event_propagator.h"
#include "game/touch_input/touch_area.h"
#include "game/touch_input/touch_area_input.h"
#include "game/touch_input/ui_toggle.h"
#include "platform/input/input_driver.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

using engine::SceneObject;
using TBGameplay::TouchArea;

namespace {

std::vector<std::string> g_calls;

// Has two methods so that the tests can show that a handler is identified by object and method
// together, not by the object alone.
struct Receiver {
    std::string label;
    void Hit() { g_calls.push_back(label); }
    void Other() { g_calls.push_back(label + ".other"); }
};

// A gameplay listener as the belts and spawners are: registers at start, leaves when destroyed.
class PressListener : public TBCore::BaseBehaviour {
public:
    engine::Ref<TouchAreaInput> source;
    bool m_mouseDown = false;
    int downs = 0, ups = 0;
    void SetMouseDown() { m_mouseDown = true; ++downs; }
    void SetMouseUp() { m_mouseDown = false; ++ups; }
    void Start() override {
        // Remove in OnDestroy builds the same pair of object and method again; that pair is what
        // finds the handler, so both places must name the same method.
        source->MouseDownEvents.Add({this, &PressListener::SetMouseDown});
        source->MouseUpEvents.Add({this, &PressListener::SetMouseUp});
    }
    void OnDestroy() override {
        // The source may be destroyed before this listener. Its handler lists are then gone as
        // well and there is nothing to leave.
        if (!source) return;
        source->MouseDownEvents.Remove({this, &PressListener::SetMouseDown});
        source->MouseUpEvents.Remove({this, &PressListener::SetMouseUp});
    }
};

TEST(GameplayEventsTest, HandlersRunInOrderAddedAndLeaveByTheirLastOccurrence) {
    g_calls.clear();
    GameplayEvents::SendGameOverEvent();  // nobody listens: nothing happens
    // The checks below list every call, so they need a list with no handlers left in it by
    // anything that ran earlier.
    EXPECT_EQ(GameplayEvents::GameOver.Count(), 0);

    Receiver a{"a"}, b{"b"};
    GameplayEvents::GameOver.Add({&a, &Receiver::Hit});
    GameplayEvents::GameOver.Add({&b, &Receiver::Hit});
    GameplayEvents::GameOver.Add({&a, &Receiver::Hit});  // the same handler twice
    GameplayEvents::GameOver.Add({&a, &Receiver::Other});
    GameplayEvents::SendGameOverEvent();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a", "a.other"}));

    g_calls.clear();
    // From a, b, a, a.other the third entry goes. Taking out the first would leave b, a, a.other
    // and change the order.
    GameplayEvents::GameOver.Remove({&a, &Receiver::Hit});    // takes the last "a" out, not the first
    GameplayEvents::GameOver.Remove({&b, &Receiver::Other});  // never added: no change
    GameplayEvents::SendGameOverEvent();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a.other"}));

    g_calls.clear();
    GameplayEvents::SendGameStartedEvent();  // events are separate lists
    EXPECT_TRUE(g_calls.empty());
}

TEST(GameplayEventsTest, ChangesDuringASendApplyFromTheNextSend) {
    g_calls.clear();
    Receiver late{"late"};
    int runs = 0;
    // Adds the late handler on its first run only. In the first send runs is 0, so late is added
    // but not called. In the second runs is 1, so nothing more is added and late is called once.
    GameplayEvents::GameStarted.Add({&runs, 1, [&] {
        if (runs++ == 0) GameplayEvents::GameStarted.Add({&late, &Receiver::Hit});
    }});
    GameplayEvents::SendGameStartedEvent();
    EXPECT_TRUE(g_calls.empty());
    GameplayEvents::SendGameStartedEvent();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late"}));
}

class TouchInputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        StartEngine(testsupport::FixturePath("game_flow"));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Touch"));
        input = engine::FindObjectOfType<TouchAreaInput>();
        ASSERT_NE(input, nullptr);
    }
    PressListener* AddListener(const std::string& name) {
        auto* l = SceneObject::Create(name)->AddComponent<PressListener>();
        // Set right after the component is added, because Start subscribes through it in the next
        // frame.
        l->source = input;
        return l;
    }
    static void Press(glm::vec2 at) { engine::InputDriver::Press(at); }
    static void Release() { engine::InputDriver::Release(); }

    TouchAreaInput* input = nullptr;
};

TEST_F(TouchInputTest, PressAndReleaseOnEitherAreaReachEachListenerOnce) {
    PressListener* belt = AddListener("Belt");
    PressListener* gate = AddListener("Gate");
    input->EnableInput();
    Frames(1);  // listeners start

    Press({200, 900});  // left area
    Frames(1);
    EXPECT_TRUE(belt->m_mouseDown);
    EXPECT_TRUE(gate->m_mouseDown);
    Release();
    Frames(1);
    EXPECT_FALSE(belt->m_mouseDown);

    Press({900, 900});  // right area: the same subscribers, once
    Frames(1);
    Release();
    Frames(1);
    // Two presses give exactly two downs. A listener subscribed separately for each area would
    // have counted four.
    EXPECT_EQ(belt->downs, 2);
    EXPECT_EQ(belt->ups, 2);
    EXPECT_EQ(gate->downs, 2);
}

TEST_F(TouchInputTest, DisabledSourceForwardsNothing) {
    PressListener* belt = AddListener("Belt");
    Frames(1);
    EXPECT_FALSE(input->inputEnabled());  // off until play begins
    Press({200, 900});
    Frames(1);
    EXPECT_FALSE(belt->m_mouseDown);

    input->EnableInput();
    // The press before this was not forwarded, yet the release is: the source checks only whether
    // it is enabled now and does not match releases to presses. So ups can reach 1 while downs
    // stays 0.
    Release();
    Frames(1);
    EXPECT_EQ(belt->ups, 1);  // a release after switching on is forwarded
    input->DisableInput();
    Press({200, 900});
    Frames(1);
    EXPECT_FALSE(belt->m_mouseDown);
    EXPECT_EQ(belt->downs, 0);
}

TEST_F(TouchInputTest, DirectSendsAndUnknownPressTypes) {
    PressListener* belt = AddListener("Belt");
    input->EnableInput();
    Frames(1);
    // Sent directly, the event reaches the listener within the call; no frame has to run.
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    EXPECT_TRUE(belt->m_mouseDown);
    // 7 is not one of the press types handled, so neither a down nor an up is forwarded.
    input->TouchArea_Input(static_cast<TouchArea::PressType>(7));
    EXPECT_TRUE(belt->m_mouseDown);
    EXPECT_EQ(belt->ups, 0);
}

TEST_F(TouchInputTest, AListenerDestroyedMidPressLeavesNoHandler) {
    PressListener* belt = AddListener("Belt");
    PressListener* gate = AddListener("Gate");
    input->EnableInput();
    Frames(1);
    Press({200, 900});
    Frames(1);
    // Destroy takes effect during the next frame, where OnDestroy removes both handlers. The one
    // left in each list is the belt's.
    engine::Destroy(gate->gameObject());
    Frames(1);
    EXPECT_EQ(input->MouseDownEvents.Count(), 1);
    EXPECT_EQ(input->MouseUpEvents.Count(), 1);
    Release();
    Frames(1);
    EXPECT_EQ(belt->ups, 1);
}

TEST_F(TouchInputTest, TheSourceLeavesTheTouchAreaEventWhenDestroyed) {
    int before = TouchArea::Input.Count();
    engine::DestroyImmediate(input->gameObject());
    // Compared with the count taken before, so other subscribers of the static event do not
    // matter.
    EXPECT_EQ(TouchArea::Input.Count(), before - 1);
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);  // nothing left to reach: no crash
}

TEST_F(TouchInputTest, ToggleInvertsEachObjectsOwnFlag) {
    SceneObject* on = SceneObject::Find("On");
    SceneObject* toggles = SceneObject::Find("Toggles");
    ASSERT_NE(on, nullptr);
    SceneObject* off = toggles->transform()->Find("Off")->gameObject();
    SceneObject* underOff = off->transform()->Find("UnderOff")->gameObject();
    // Its own flag is on, but it is hidden by its inactive parent. That is the case that tells
    // inverting activeSelf from inverting what shows.
    ASSERT_TRUE(underOff->activeSelf());
    ASSERT_FALSE(underOff->activeInHierarchy());

    toggles->GetComponent<EventPropagator>()->PropagateEvent();  // bound to UIToggle.Toggle
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(underOff->activeSelf());  // its own flag was on, though it did not show

    // A second toggle brings each object back to its own starting state, which would not work if
    // all were set to one common value.
    toggles->GetComponent<UIToggle>()->Toggle();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(underOff->activeSelf());
}

}  // namespace
