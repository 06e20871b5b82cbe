// What graphics hand the renderer: fill, colours after tint and groups, content-set fields, draw order.
#include <gtest/gtest.h>

#include "platform/animation/animation_bindings.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/input/screen.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/engine_fixture.h"
#include "support/ui_canvas.h"

using namespace engine;

namespace {

// Each test begins on a 1080 x 1920 screen with one canvas, so a test can state expected
// rectangles in screen pixels. The content tests then start the engine on the "ui" fixture and
// read back what its files set, rather than building objects in code.
class GraphicsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The resolution is set before the canvas exists, so the canvas never sees another screen
        // size.
        Screen::SetResolution(1080, 1920);
        canvas = testsupport::MakeCanvas();
    }
    // Leaves the anchored position alone, so under the full-screen canvas the 200 x 100 image sits
    // in the middle: 540 - 100 = 440 on the left and 960 - 50 = 910 at the bottom. No rect
    // transform is added here; it is reached through the image.
    Image* MakeImage(const char* name, Transform* parent) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* image = o->AddComponent<Image>();
        image->rectTransform()->setSizeDelta({200, 100});
        return image;
    }
    Canvas* canvas = nullptr;
};

TEST_F(GraphicsTest, FillAmountStaysBetweenZeroAndOne) {
    Image* bar = MakeImage("Bar", canvas->transform());
    // Pairs of the value set and the value read back: both ends are tried exactly and from
    // outside, so -0.5 reads as 0 and 1.7 as 1.
    const float cases[][2] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
    for (const auto& c : cases) {
        bar->setFillAmount(c[0]);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c[1]) << "set " << c[0];
    }
    // The part that shows, for each fill direction (the bar spans 440..640 x 910..1010).
    bar->setType(Image::Type::Filled);
    // A quarter of the 200 x 100 bar is 50 pixels across or 25 up. Origin 0 keeps the left or
    // bottom end; origin 1 keeps the far end, so the strip starts at 640 - 50 = 590 or 1010 - 25 =
    // 985. A radial fill has no smaller upright rectangle to report and gives the whole bar.
    bar->setFillAmount(0.25f);
    struct FillCase {
        Image::FillMethod method;
        int origin;
        Rect expected;
    };
    const FillCase fills[] = {
        {Image::FillMethod::Horizontal, 0, {440, 910, 50, 100}},
        {Image::FillMethod::Horizontal, 1, {590, 910, 50, 100}},
        {Image::FillMethod::Vertical, 0, {440, 910, 200, 25}},
        {Image::FillMethod::Vertical, 1, {440, 985, 200, 25}},
        {Image::FillMethod::Radial360, 0, {440, 910, 200, 100}},
    };
    for (const FillCase& f : fills) {
        bar->setFillMethod(f.method);
        bar->setFillOrigin(f.origin);
        Rect r = bar->FilledScreenRect();
        EXPECT_NEAR(r.x, f.expected.x, 0.01f);
        EXPECT_NEAR(r.y, f.expected.y, 0.01f);
        EXPECT_NEAR(r.width, f.expected.width, 0.01f);
        EXPECT_NEAR(r.height, f.expected.height, 0.01f);
    }
}

TEST_F(GraphicsTest, DrawColourCombinesTintFadeAndGroups) {
    SceneObject* panel = SceneObject::Create("Panel", canvas->transform());
    panel->AddComponent<RectTransform>();
    auto* outer = panel->AddComponent<CanvasGroup>();
    Image* icon = MakeImage("Icon", panel->transform());
    icon->setColor({1.0f, 0.5f, 0.2f, 0.8f});
    icon->setTint({0.5f, 1.0f, 1.0f, 1.0f});
    outer->setAlpha(0.5f);
    // Colour and tint multiply channel by channel, and the group touches alpha alone: red 1.0 *
    // 0.5 = 0.5, green 0.5 * 1.0 = 0.5, alpha 0.8 * 1.0 * 0.5 = 0.4.
    glm::vec4 c = icon->drawColor();
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);

    SceneObject* inner = SceneObject::Create("Inner", panel->transform());
    inner->AddComponent<RectTransform>();
    auto* group = inner->AddComponent<CanvasGroup>();
    Image* deep = MakeImage("Deep", inner->transform());
    // Nested groups multiply, 0.5 * 0.5 = 0.25. Once the inner group ignores its parents, only its
    // own 0.5 is left.
    group->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(deep->drawColor().a, 0.25f);
    group->setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(deep->drawColor().a, 0.5f);
    // Fade is one more factor on alpha, so zero hides the image whatever the groups say.
    deep->setFadeAlpha(0.0f);
    EXPECT_FLOAT_EQ(deep->drawColor().a, 0.0f);

    // Only growth is checked, not the step, so a setter may raise the revision by more than one.
    uint64_t before = deep->revision();
    deep->setColor({0, 0, 0, 1});
    EXPECT_GT(deep->revision(), before);
}

TEST_F(GraphicsTest, DrawOrderFollowsSortingOrderThenTheHierarchy) {
    Image* back = MakeImage("Back", canvas->transform());
    Image* front = MakeImage("Front", canvas->transform());
    Image* child = MakeImage("Child", back->transform());
    MakeImage("Hidden", canvas->transform())->gameObject()->SetActive(false);
    SceneObject* popupRoot = SceneObject::Create("Popups");
    popupRoot->AddComponent<RectTransform>();
    auto* popups = popupRoot->AddComponent<Canvas>();
    // The popup canvas is created second but gets the lower order, so creation order alone would
    // give the wrong answer here.
    popups->setSortingOrder(10);
    canvas->setSortingOrder(20);

    std::vector<Canvas*> order = UiSystem::Get()->CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], popups);
    EXPECT_EQ(order[1], canvas);
    std::vector<Graphic*> graphics;
    canvas->CollectGraphics(graphics);
    // Depth first, parent before child: Back's child comes before Back's later sibling Front,
    // although Front was created earlier. The inactive Hidden image is left out.
    EXPECT_EQ(graphics, (std::vector<Graphic*>{back, child, front}));
    EXPECT_EQ(child->canvas(), canvas);
}

TEST_F(GraphicsTest, ContentSetsEveryUiField) {
    StartEngine(testsupport::FixturePath("ui"));
    // Capturing starts before the scene loads, so problems met while reading the content count as
    // failures; the first logged line is printed to help find the cause.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    // The rectangles checked below depend on layout, which a frame has to run first.
    Frames(1);

    auto* label = SceneObject::Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->fontSize(), 64);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_TRUE(label->resizeTextForBestFit());
    EXPECT_EQ(label->resizeTextMaxSize(), 80);
    EXPECT_EQ(label->horizontalOverflow(), Text::HorizontalWrapMode::Overflow);
    EXPECT_FALSE(label->raycastTarget());
    Rect labelRect = label->screenRect();  // stretched over the button: 170..370 x 100..180
    EXPECT_NEAR(labelRect.x, 170, 0.01f);
    EXPECT_NEAR(labelRect.height, 80, 0.01f);

    auto* button = SceneObject::Find("PlayButton")->GetComponent<Image>();
    EXPECT_EQ(button->sprite(), "button_green");
    // The colour byte 0xAA is 170, so the channel is 170 / 255, about 0.667, with no gamma
    // conversion.
    EXPECT_NEAR(button->color().g, 0xAA / 255.0f, 1e-6f);

    auto* bar = SceneObject::Find("Bar")->GetComponent<Image>();
    EXPECT_EQ(bar->type(), Image::Type::Filled);
    EXPECT_EQ(bar->fillAmount(), 1.0f);  // 1.5 in the file
    EXPECT_NEAR(bar->screenRect().width, 490, 0.01f);  // (1080 - 100) units at half scale

    auto* list = SceneObject::Find("List")->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(list->spacing(), 8);
    EXPECT_EQ(list->padding().top, 20);
    EXPECT_EQ(list->childAlignment(), TextAnchor::UpperCenter);
    EXPECT_FALSE(list->childForceExpandHeight());
    Rect row2 = SceneObject::Find("Row2")->GetComponent<RectTransform>()->screenRect();
    Rect listRect = list->GetComponent<RectTransform>()->screenRect();
    // Above the second row lie the top padding of 20, a first row of 60 and the spacing of 8: 88
    // units, or 44 pixels at half scale.
    EXPECT_NEAR(listRect.yMax() - row2.yMax(), (20 + 60 + 8) * 0.5f, 0.01f);
    EXPECT_NEAR(row2.height, 45, 0.01f);
}

TEST_F(GraphicsTest, OutOfRangeContentValuesReadAsTheNearestSaneOnes) {
    StartEngine(testsupport::FixturePath("ui"));
    LogCapture log;
    // The loaded prefab is inspected directly, before any copy is made, so these checks see the
    // values as loading left them.
    SceneObject* odd = Resources::Load("Prefabs/OddValues");
    ASSERT_NE(odd, nullptr);
    // Unknown keys and names are reported, one line each; the rest of the file is used.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "unknown field \"rotation\" of RectTransform"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "unknown enumeration value \"Tiled\""), 1);

    auto* text = odd->GetComponent<Text>();
    // Numbers stop at the nearest limit: 1 for the font sizes, 1 for alpha and match, 0 for the
    // fill. Both alignments read as UpperLeft.
    EXPECT_EQ(text->fontSize(), 1);
    EXPECT_EQ(text->alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(text->resizeTextMaxSize(), 1);
    EXPECT_EQ(odd->GetComponent<CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(odd->GetComponent<VerticalLayoutGroup>()->childAlignment(), TextAnchor::UpperLeft);
    auto* scaler = odd->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    EXPECT_EQ(scaler->ComputeScaleFactor({540, 960}), 1.0f);
    EXPECT_EQ(odd->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->fillAmount(), 0.0f);

    // A copy of it runs and lays out without trouble.
    SceneObject* root = testsupport::MakeCanvas()->gameObject();
    // The copy goes under a canvas and runs for two frames, so the odd values also pass through
    // layout.
    SceneObject* copy = Instantiate(odd, root->transform());
    Frames(2);
    EXPECT_NEAR(copy->GetComponent<RectTransform>()->screenRect().width, 100, 0.01f);
}

TEST_F(GraphicsTest, AnimationDrivesUiProperties) {
    Image* image = MakeImage("Fade", canvas->transform());
    SceneObject* o = image->gameObject();
    auto* group = o->AddComponent<CanvasGroup>();
    struct BindingCase {
        const char* type;
        const char* property;
        Component* target;
        float value;
    };
    // The Graphic row is applied to an Image, so a binding registered for the base type must work
    // on a derived component. The fill of 2.0 checks that animation goes through the same limit as
    // the setter and ends at 1.
    const BindingCase cases[] = {
        {"Image", "color.a", image, 0.25f},        {"Image", "fillAmount", image, 2.0f},
        {"Graphic", "color.g", image, 0.5f},       {"RectTransform", "anchoredPosition.y", image->rectTransform(), 42.0f},
        {"RectTransform", "sizeDelta.x", image->rectTransform(), 300.0f}, {"CanvasGroup", "alpha", group, 0.5f},
    };
    for (const BindingCase& c : cases) {
        const AnimationBindings::FloatSetter* set = AnimationBindings::FindFloat(c.type, c.property);
        // A failed lookup gives null, so the test has to stop here before the setter is called
        // through the pointer.
        ASSERT_NE(set, nullptr) << c.type << "." << c.property;
        (*set)(c.target, c.value);
    }
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->color().g, 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(image->rectTransform()->anchoredPosition().y, 42.0f);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 300.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_NE(AnimationBindings::FindFloat("Text", "color.r"), nullptr);
}

}  // namespace
