// Pointer dispatch: which graphic takes a press, where up and click go, selection, interactable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/type_registry.h"
#include "platform/input/input_driver.h"
#include "platform/input/screen.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/raycast_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "support/engine_fixture.h"
#include "support/ui_canvas.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Writes "name.down", "name.up", "name.click" for every event it gets.
class PointerProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(const PointerEventData&) override { g_log.push_back(gameObject()->name() + ".down"); }
    void OnPointerUp(const PointerEventData&) override { g_log.push_back(gameObject()->name() + ".up"); }
    void OnPointerClick(const PointerEventData&) override { g_log.push_back(gameObject()->name() + ".click"); }
};
ENGINE_REGISTER_TYPE(PointerProbe, "UiTestPointerProbe");

// Target of content-bound calls in the fixture scene.
class Counter : public Behaviour {
public:
    int total = 0;
    std::vector<bool> flags;
    void Add(int n) { total += n; }
    void SetFlag(bool b) { flags.push_back(b); }
    static void Reflect(TypeBuilder<Counter>& t) { t.Method("Add", &Counter::Add).Method("SetFlag", &Counter::SetFlag); }
};
ENGINE_REGISTER_TYPE(Counter, "UiTestCounter");

std::vector<std::string> Take() {
    auto out = g_log;
    g_log.clear();
    return out;
}

class EventSystemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        Screen::SetResolution(1080, 1920);
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = testsupport::MakeCanvas(0);
    }

    // A square graphic of the given size centred at (x, y) screen pixels (the canvas scale is 1).
    template <class G = Image>
    G* Square(const std::string& name, Transform* parent, float x, float y, float size = 100) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        auto* g = o->AddComponent<G>();
        glm::vec3 p = parent->position();
        rt->setAnchoredPosition({x - p.x, y - p.y});
        rt->setSizeDelta({size, size});
        return g;
    }

    void Tap(glm::vec2 p) {
        InputDriver::Tap(p);
        Frames(2);
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, TopmostGraphicTakesThePress) {
    // Later siblings draw on top; a higher sorting order beats anything in a lower canvas.
    Image* under = Square("under", canvas->transform(), 500, 500, 200);
    Image* over = Square("over", canvas->transform(), 520, 520, 200);
    under->gameObject()->AddComponent<PointerProbe>();
    over->gameObject()->AddComponent<PointerProbe>();
    Tap({510, 510});
    EXPECT_EQ(Take(), (std::vector<std::string>{"over.down", "over.up", "over.click"}));
    Tap({410, 410});  // only under covers this point
    EXPECT_EQ(Take(), (std::vector<std::string>{"under.down", "under.up", "under.click"}));

    Canvas* top = testsupport::MakeCanvas(5);
    Square("popup", top->transform(), 500, 500, 50)->gameObject()->AddComponent<PointerProbe>();
    Canvas* lower = testsupport::MakeCanvas(-1);  // created last, but below
    Square("behind", lower->transform(), 500, 500, 400)->gameObject()->AddComponent<PointerProbe>();
    Tap({500, 500});
    EXPECT_EQ(Take(), (std::vector<std::string>{"popup.down", "popup.up", "popup.click"}));

    // Graphics that are not raycast targets, or under a group that lets the pointer through, are skipped.
    top->gameObject()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
    over->setRaycastTarget(false);
    Tap({510, 510});
    EXPECT_EQ(Take(), (std::vector<std::string>{"under.down", "under.up", "under.click"}));

    std::vector<RaycastResult> hits;
    events->RaycastAll({500, 500}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "under");
    EXPECT_EQ(hits[1].gameObject->name(), "behind");
}

TEST_F(EventSystemTest, PressGoesToTheNearestHandlerUpTheParents) {
    Image* panel = Square("panel", canvas->transform(), 500, 500, 300);
    panel->gameObject()->AddComponent<PointerProbe>();
    Image* icon = Square("icon", panel->transform(), 500, 500, 50);  // no handler of its own
    Tap({500, 500});
    EXPECT_EQ(Take(), (std::vector<std::string>{"panel.down", "panel.up", "panel.click"}));
    EXPECT_EQ(events->pressedObject(), nullptr);

    // A disabled handler does not count: the press falls through to the next one up.
    icon->gameObject()->AddComponent<PointerProbe>()->setEnabled(false);
    Tap({500, 500});
    EXPECT_EQ(Take(), (std::vector<std::string>{"panel.down", "panel.up", "panel.click"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    Square("a", canvas->transform(), 200, 200)->gameObject()->AddComponent<PointerProbe>();
    Square("b", canvas->transform(), 600, 200)->gameObject()->AddComponent<PointerProbe>();

    InputDriver::Press({200, 200});
    Frames(1);
    EXPECT_EQ(events->pressedObject()->name(), "a");
    InputDriver::Release({600, 200});  // over b: up still goes to a, nobody clicks
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.down", "a.up"}));

    InputDriver::Press({200, 200});
    Frames(1);
    InputDriver::Move({900, 900});  // off everything
    Frames(1);
    InputDriver::Release({210, 190});  // back over a
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.down", "a.up", "a.click"}));

    InputDriver::Press({900, 900});  // on nothing
    Frames(1);
    InputDriver::Release({200, 200});
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, SelectionFollowsPresses) {
    Button* play = Square<Image>("play", canvas->transform(), 200, 200)->gameObject()->AddComponent<Button>();
    Button* quit = Square<Image>("quit", canvas->transform(), 600, 200)->gameObject()->AddComponent<Button>();
    Square<RaycastTarget>("backdrop", canvas->transform(), 540, 1500, 400);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    InputDriver::Press({200, 200});
    Frames(1);  // selected in the frame of the press, before Update
    EXPECT_EQ(events->currentSelectedGameObject(), play->gameObject());
    InputDriver::Release({200, 200});
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), play->gameObject());  // stays after the release

    Tap({600, 200});
    EXPECT_EQ(events->currentSelectedGameObject(), quit->gameObject());
    Tap({540, 1500});  // a raycast target that is no control
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    Tap({600, 200});
    Tap({50, 1800});  // empty space
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    quit->setInteractable(false);
    Tap({200, 200});
    Tap({600, 200});  // pressing a switched-off control clears the selection too
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    events->SetSelectedGameObject(play->gameObject());
    Destroy(play->gameObject());
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
    Button* button = Square("button", canvas->transform(), 300, 300)->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);

    button->setInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->setInteractable(false);  // a group above switches the control off
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    group->setInteractable(true);
    Tap({300, 300});
    EXPECT_EQ(clicks, 2);

    // The pressed and disabled tints show on the button's own image.
    auto* image = button->GetComponent<Image>();
    InputDriver::Press({300, 300});
    Frames(1);
    EXPECT_EQ(image->tint(), button->colors().pressedColor);
    InputDriver::Release({300, 300});
    Frames(1);
    EXPECT_EQ(image->tint(), button->colors().normalColor);
    button->setInteractable(false);
    EXPECT_EQ(image->tint(), button->colors().disabledColor);
}

TEST_F(EventSystemTest, HandlersMaySwitchOffOrDestroyWhatWasPressed) {
    Button* button = Square("button", canvas->transform(), 300, 300)->gameObject()->AddComponent<Button>();
    button->onClick().AddListener([&] { Destroy(button->gameObject()); });
    Tap({300, 300});
    EXPECT_EQ(SceneObject::Find("button"), nullptr);

    Image* panel = Square("panel", canvas->transform(), 700, 700);
    panel->gameObject()->AddComponent<PointerProbe>();
    InputDriver::Press({700, 700});
    Frames(1);
    panel->gameObject()->SetActive(false);  // switched off while held: no up, no click
    InputDriver::Release({700, 700});
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"panel.down"}));
}

class EventSystemContentTest : public testsupport::EngineTest {};

TEST_F(EventSystemContentTest, ContentBoundButtonAndToggleRespondToTaps) {
    StartEngine(testsupport::FixturePath("ui"));  // 540 x 960 screen, 1080 x 1920 reference
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    Frames(1);
    auto* counter = SceneObject::Find("Counter")->GetComponent<Counter>();
    auto* toggle = SceneObject::Find("SoundToggle")->GetComponent<Toggle>();
    auto* check = SceneObject::Find("Check")->GetComponent<Image>();
    EXPECT_EQ(check->fadeAlpha(), 1.0f);

    InputDriver::Tap({270, 140});  // the play button: bottom centre, 100 .. 180 pixels up
    Frames(2);
    EXPECT_EQ(counter->total, 5);

    InputDriver::Tap({490, 910});  // the toggle in the top-right corner
    Frames(2);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->fadeAlpha(), 0.0f);
    EXPECT_EQ(counter->flags, std::vector<bool>{false});  // a call without an argument gets the new value
    toggle->setIsOn(true);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(counter->flags, (std::vector<bool>{false, true}));

    // The list's canvas group lets the pointer through to whatever lies behind it.
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll({270, 480}, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
