// Layout groups: where vertical and horizontal groups put and size their children.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/screen.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/engine_fixture.h"
#include "support/ui_canvas.h"

using namespace engine;

namespace {

// A layout child's wishes. A value of -1 is passed on to the LayoutElement and stands for "not
// set", so the cases list only the fields they need.
struct Child {
    float minHeight = -1, preferredHeight = -1, preferredWidth = -1;
    glm::vec2 size{100, 50};  // its own size, kept on axes the group does not control
};

struct Box {
    float left, top, width, height;  // inside the group: from its left and top edges
};

// One row of the placement table. The expected boxes pair with the children by index, so both
// lists must have the same length and order. Padding is given as left, right, top, bottom.
struct LayoutCase {
    const char* name;
    bool vertical;
    glm::vec2 groupSize;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    std::vector<Child> children;
    std::vector<Box> expected;
};

class LayoutGroupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1080, 1920);
        canvas = testsupport::MakeCanvas();
    }

    // Each call appends a sibling, and groups place children in sibling order, so the order of
    // calls is the order on the screen. The size is written to the rect transform, where it
    // survives only on axes the group does not control.
    RectTransform* AddChild(LayoutGroup* group, const Child& child) {
        SceneObject* o = SceneObject::Create("Child", group->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->setSizeDelta(child.size);
        auto* le = o->AddComponent<LayoutElement>();
        le->setMinHeight(child.minHeight);
        le->setPreferredHeight(child.preferredHeight);
        le->setPreferredWidth(child.preferredWidth);
        return rt;
    }

    // A child's rectangle measured from the group's top-left corner.
    static Box Measure(const RectTransform* group, const RectTransform* child) {
        Rect g = group->screenRect(), c = child->screenRect();
        // Screen y grows upwards, so the top edge is yMax and the distance down from it is group
        // minus child. A 400 x 600 group centred on the screen has its top at 1260; a child whose
        // top is at 1240 measures 20.
        return {c.xMin() - g.xMin(), g.yMax() - c.yMax(), c.width, c.height};
    }

    Canvas* canvas = nullptr;
};

TEST_F(LayoutGroupTest, ChildrenArePlacedAndSizedInOrder) {
    // Forced expansion: 600 less 40 padding and 10 spacing leaves 550; the preferred heights take
    // 230, and the other 320 is split evenly, 106.667 each, so the first row is 206.667.
    // Squeezing: minimums total 100 and preferred heights 230, so 200 units cover 100 / 130 =
    // 0.769 of the gap, and the first row gets 40 + 60 * 0.769 = 86.154. Centring: two rows of 50
    // and a spacing of 10 make a block of 110, which starts at (600 - 110) / 2 = 245.
    const LayoutCase cases[] = {
        {"vertical, preferred heights, full width", true, {400, 600}, {10, 10, 20, 20}, 5, TextAnchor::UpperLeft,
         true, true, true, false,
         {{-1, 100}, {-1, 50}, {-1, 80}},
         {{10, 20, 380, 100}, {10, 125, 380, 50}, {10, 180, 380, 80}}},
        {"vertical, force-expanded heights share what is left", true, {400, 600}, {10, 10, 20, 20}, 5, TextAnchor::UpperLeft,
         true, true, true, true,
         {{-1, 100}, {-1, 50}, {-1, 80}},
         {{10, 20, 380, 206.667f}, {10, 231.667f, 380, 156.667f}, {10, 393.333f, 380, 186.667f}}},
        {"vertical, too little room squeezes towards the minimums", true, {400, 200}, {0, 0, 0, 0}, 0, TextAnchor::UpperLeft,
         true, true, true, false,
         {{40, 100}, {20, 50}, {40, 80}},
         {{0, 0, 400, 86.154f}, {0, 86.154f, 400, 43.077f}, {0, 129.231f, 400, 70.769f}}},
        {"vertical, own sizes centred as a block", true, {400, 600}, {0, 0, 0, 0}, 10, TextAnchor::MiddleCenter,
         false, false, false, false,
         {{}, {}},
         {{150, 245, 100, 50}, {150, 305, 100, 50}}},
        {"horizontal, preferred widths, full height", false, {400, 600}, {10, 0, 0, 0}, 5, TextAnchor::UpperLeft,
         true, true, false, true,
         {{-1, -1, 100}, {-1, -1, 60}},
         {{10, 0, 100, 600}, {115, 0, 60, 600}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create("Group", canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->setSizeDelta(c.groupSize);
        // The two branches have different pointer types, so both are cast to the shared base; the
        // setters below then serve either direction.
        LayoutGroup* group = c.vertical ? static_cast<LayoutGroup*>(o->AddComponent<VerticalLayoutGroup>())
                                        : static_cast<LayoutGroup*>(o->AddComponent<HorizontalLayoutGroup>());
        group->setPadding(c.padding);
        group->setSpacing(c.spacing);
        group->setChildAlignment(c.alignment);
        group->setChildControlWidth(c.controlWidth);
        group->setChildControlHeight(c.controlHeight);
        group->setChildForceExpandWidth(c.expandWidth);
        group->setChildForceExpandHeight(c.expandHeight);
        std::vector<RectTransform*> children;
        for (const Child& child : c.children) children.push_back(AddChild(group, child));
        // Layout runs as part of the frame; before it the children still have the sizes AddChild
        // gave them.
        Frames(1);
        // Stops before the loop could index past the end of the expected boxes.
        ASSERT_EQ(children.size(), c.expected.size());
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            Box b = Measure(rt, children[i]);
            EXPECT_NEAR(b.left, c.expected[i].left, 0.01f);
            EXPECT_NEAR(b.top, c.expected[i].top, 0.01f);
            EXPECT_NEAR(b.width, c.expected[i].width, 0.01f);
            EXPECT_NEAR(b.height, c.expected[i].height, 0.01f);
        }
        // Removed at once, so the next case starts with an empty canvas.
        DestroyImmediate(o);
    }
}

TEST_F(LayoutGroupTest, InactiveAndIgnoredChildrenTakeNoPlace) {
    SceneObject* o = SceneObject::Create("List", canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->setSizeDelta({300, 500});
    auto* group = o->AddComponent<VerticalLayoutGroup>();
    group->setChildForceExpandHeight(false);
    // The four heights differ enough to show which rows were counted: last starts at 100 if only
    // first is above it, and at 170 once hidden joins in. Counting loose as well would give 240.
    RectTransform* first = AddChild(group, {-1, 100});
    RectTransform* hidden = AddChild(group, {-1, 70});
    RectTransform* loose = AddChild(group, {-1, 70});
    RectTransform* last = AddChild(group, {-1, 40});
    hidden->gameObject()->SetActive(false);
    loose->GetComponent<LayoutElement>()->setIgnoreLayout(true);
    // A position no layout would choose, so finding it unchanged afterwards shows that the group
    // left this child alone.
    loose->setAnchoredPosition({33, 44});
    group->LayoutNow();  // at once, without waiting for the frame
    EXPECT_NEAR(Measure(rt, first).top, 0, 0.01f);
    EXPECT_NEAR(Measure(rt, last).top, 100, 0.01f);
    EXPECT_EQ(loose->anchoredPosition(), glm::vec2(33, 44));

    hidden->gameObject()->SetActive(true);  // shown again: the next frame makes room for it
    Frames(1);
    EXPECT_NEAR(Measure(rt, last).top, 170, 0.01f);
}

// Runs a change from inside a frame, as game code would in Update.
class ChangeInUpdate : public Behaviour {
public:
    std::function<void()> change;
    // The change is dropped after it has run, so it happens in one frame only and later frames
    // show its settled result. Clearing comes after the call, because the function object must
    // stay alive while it runs.
    void Update() override {
        if (change) change();
        change = nullptr;
    }
};

// Everything the UI passes produce for a tree: every rect on the screen and every tint.
std::vector<float> Look(SceneObject* root) {
    std::vector<float> out;
    for (RectTransform* rt : root->GetComponentsInChildren<RectTransform>(true)) {
        Rect r = rt->screenRect();
        out.insert(out.end(), {r.x, r.y, r.width, r.height});
    }
    for (Graphic* g : root->GetComponentsInChildren<Graphic>(true)) {
        glm::vec4 t = g->tint();
        out.insert(out.end(), {t.r, t.g, t.b, t.a});
    }
    return out;
}

// Handles to one freshly built screen. The pointers are good for a single case, since the objects
// are destroyed at its end.
struct SettledScreen {
    CanvasScaler* scaler;
    RectTransform* list;
    VerticalLayoutGroup* group;
    CanvasGroup* canvasGroup;
    std::vector<RectTransform*> rows;  // the second one holds a button
};

// After the screen has settled (no pass has work left), each kind of change the passes read is
// made once, between frames or from Update; one frame later the screen looks as a full layout
// pass from scratch would make it, and (where the change should show) not as it did before.
TEST_F(LayoutGroupTest, EveryChangeTheLayoutReadsShowsInTheNextFrame) {
    // One change and whether it should be visible. The optional prepare step sets a starting state
    // from which the change makes a difference; without it, switching on what is already on would
    // prove nothing.
    struct ChangeCase {
        const char* name;
        std::function<void(SettledScreen&)> change;
        bool shows;  // false: the layout puts things back as they were
        std::function<void(SettledScreen&)> prepare = nullptr;  // before the screen settles
    };
    // The interaction cases move no rectangle: they show only in the tint of the button's image,
    // which is why tints are compared too. Switching the canvas group off needs it to block
    // interaction first, so that the button has a disabled tint to lose. The row moved by code is
    // the opposite kind: the group must put it back, so the screen ends as it began.
    const ChangeCase cases[] = {
        {"group spacing", [](SettledScreen& s) { s.group->setSpacing(17); }, true},
        {"group padding", [](SettledScreen& s) { s.group->setPadding({5, 6, 7, 8}); }, true},
        {"group alignment", [](SettledScreen& s) { s.group->setChildAlignment(TextAnchor::LowerRight); }, true},
        {"group controls height", [](SettledScreen& s) { s.group->setChildControlHeight(true); }, true,
         [](SettledScreen& s) { s.group->setChildControlHeight(false); }},
        {"group expands height", [](SettledScreen& s) { s.group->setChildForceExpandHeight(true); }, true},
        {"group expands width", [](SettledScreen& s) { s.group->setChildForceExpandWidth(false); }, true},
        {"group size", [](SettledScreen& s) { s.list->setSizeDelta({320, 450}); }, true},
        {"group switched off, then a row resized", [](SettledScreen& s) {
             // With the group off nobody sets the row's size any more, so 90 x 30 has to stay.
             s.group->setEnabled(false);
             s.rows[0]->setSizeDelta({90, 30});
         }, true},
        {"element preferred height", [](SettledScreen& s) { s.rows[1]->GetComponent<LayoutElement>()->setPreferredHeight(140); }, true},
        {"element minimum height", [](SettledScreen& s) { s.rows[2]->GetComponent<LayoutElement>()->setMinHeight(300); }, true},
        {"element flexible height", [](SettledScreen& s) {
             // Without forced expansion the rows use 240 of the 500 units, which leaves 260 for
             // the flexible row to claim.
             s.group->setChildForceExpandHeight(false);
             s.rows[0]->GetComponent<LayoutElement>()->setFlexibleHeight(1);
         }, true},
        {"element ignores the layout", [](SettledScreen& s) { s.rows[0]->GetComponent<LayoutElement>()->setIgnoreLayout(true); }, true},
        {"element switched off", [](SettledScreen& s) { s.rows[1]->GetComponent<LayoutElement>()->setEnabled(false); }, true},
        {"row switched off", [](SettledScreen& s) { s.rows[0]->gameObject()->SetActive(false); }, true},
        {"row added", [](SettledScreen& s) {
             // Built inside the change itself, so the layout must notice a child that did not
             // exist when the screen settled.
             SceneObject* o = SceneObject::Create("Added", s.list->transform());
             o->AddComponent<RectTransform>();
             o->AddComponent<LayoutElement>()->setPreferredHeight(25);
         }, true},
        {"row moved out of the list", [](SettledScreen& s) { s.rows[0]->transform()->SetParent(s.list->transform()->parent()); }, true},
        {"rows reordered", [](SettledScreen& s) { s.rows[2]->transform()->SetAsFirstSibling(); }, true},
        {"row moved by code", [](SettledScreen& s) { s.rows[2]->transform()->setLocalPosition({3, 4, 0}); }, false},
        {"canvas group stops interaction", [](SettledScreen& s) { s.canvasGroup->setInteractable(false); }, true},
        {"canvas group switched off", [](SettledScreen& s) { s.canvasGroup->setEnabled(false); }, true,
         [](SettledScreen& s) { s.canvasGroup->setInteractable(false); }},
        {"canvas scaler", [](SettledScreen& s) { s.scaler->setReferenceResolution({540, 960}); }, true},
        {"screen size", [](SettledScreen&) { Screen::SetResolution(720, 1280); }, true},
    };
    // Both timings matter: a change between frames is there before the frame starts, while one
    // made in Update must still be picked up by the layout later in that same frame.
    for (bool fromUpdate : {false, true}) {
        for (const ChangeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (fromUpdate ? ", from Update" : ", between frames"));
            // The screen size case leaves 720 x 1280 behind, so every case sets the resolution
            // again before building its screen.
            Screen::SetResolution(1080, 1920);
            SettledScreen s;
            SceneObject* root = SceneObject::Create("Screen");
            root->AddComponent<RectTransform>();
            root->AddComponent<Canvas>();
            s.scaler = root->AddComponent<CanvasScaler>();
            SceneObject* list = SceneObject::Create("List", root->transform());
            s.list = list->AddComponent<RectTransform>();
            s.list->setSizeDelta({300, 500});
            s.group = list->AddComponent<VerticalLayoutGroup>();
            s.group->setChildForceExpandHeight(false);
            s.canvasGroup = list->AddComponent<CanvasGroup>();
            // The rows add up to 240 in a list of 500, so there is spare height for alignment and
            // expansion to act on.
            for (float height : {100.0f, 60.0f, 80.0f}) s.rows.push_back(AddChild(s.group, {-1, height}));
            s.rows[1]->gameObject()->AddComponent<Image>();
            s.rows[1]->gameObject()->AddComponent<Button>();
            // Must come before the settling frames; otherwise the prepared state would itself
            // count as a change.
            if (c.prepare) c.prepare(s);
            auto* driver = SceneObject::Create("Driver")->AddComponent<ChangeInUpdate>();
            // Gives the passes time to finish all first-time work, so that only the change below
            // can cause more.
            Frames(3);
            const std::vector<float> before = Look(root);

            // The lambda refers to the loop's own variables; that holds because the single frame
            // below runs it while they are still in scope.
            if (fromUpdate) driver->change = [&] { c.change(s); };
            else c.change(s);
            Frames(1);
            const std::vector<float> after = Look(root);
            // The forced pass comes after the snapshot was taken, which makes it the reference:
            // had the normal frame missed something, this pass would move it and the two would
            // differ. Floats are compared exactly, so both ways must reach identical values.
            UiSystem::Get()->RefreshLayout(true);
            EXPECT_EQ(after, Look(root));
            // Matching the full pass is not enough on its own, because a change that was ignored
            // everywhere would match too.
            if (c.shows) EXPECT_NE(after, before);
            else EXPECT_EQ(after, before);
            // A row moved out of the list went to the list's parent, which is this root, so it is
            // removed here as well.
            DestroyImmediate(root);
            // The driver was created outside the root and has to be destroyed separately.
            DestroyImmediate(driver->gameObject());
        }
    }
    // The last case ends on the smaller screen, and the resolution is not held by any object
    // destroyed above.
    Screen::SetResolution(1080, 1920);
}

}  // namespace
