// Rect layout under a scaled canvas, and how it stays in step with the object's Transform.
#include <gtest/gtest.h>

#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/input/screen.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/ui_canvas.h"

using namespace engine;

namespace {

// Edges are given as left, bottom, right, top with y growing upwards. The 0.01 tolerance absorbs
// expected values written to three decimals, such as 1706.667, and the trace puts the rect's label
// on a failing edge.
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.xMin(), x0, 0.01f);
    EXPECT_NEAR(r.yMin(), y0, 0.01f);
    EXPECT_NEAR(r.xMax(), x1, 0.01f);
    EXPECT_NEAR(r.yMax(), y1, 0.01f);
}

// The position is measured from the anchors to the pivot. The size is added to the span between
// the anchors: with both anchors on one point it is the rect's whole size, while {0, 0} under
// stretched anchors fills the span exactly.
RectTransform* MakeRect(Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    SceneObject* o = SceneObject::Create("Rect", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->setAnchorMin(anchorMin);
    rt->setAnchorMax(anchorMax);
    rt->setPivot(pivot);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
    return rt;
}

// Adds nothing to the base fixture, whose SetUp starts an engine without a content folder. Tests
// that load prefabs start another one over their own folder.
class RectTransformTest : public testsupport::EngineTest {};

// One screen with the layout expected on it. The canvas size is in canvas units and both rects are
// in pixels, so each row checks the scale factor from two sides.
struct ScreenCase {
    const char* name;
    int width, height;
    float match;
    // The screen size divided by the scale: 1440 x 1920 matched by width scales by 1440 / 1080 =
    // 1.333, which leaves 1080 x 1440 units.
    glm::vec2 canvasSize;
    float corner[4];   // top-right rect: x0 y0 x1 y1 in screen pixels
    float stretch[4];  // bottom-half rect with margins
};

TEST_F(RectTransformTest, RectsLandWhereTheReferenceResolutionPutsThemOnEachScreen) {
    // Corner in the first row: the scale is 540 / 1080 = 0.5, the top-right point is (1080 - 40,
    // 1920 - 60) = (1040, 1860) units, so (520, 930) pixels, and 200 x 100 units become 100 x 50
    // pixels. In the landscape row the ratios are 1920 / 1080 = 1.778 and 1080 / 1920 = 0.5625.
    // Their geometric mean is 1, where a plain average would give about 1.17.
    const ScreenCase cases[] = {
        {"half size, width", 540, 960, 0.0f, {1080, 1920}, {420, 880, 520, 930}, {5, 10, 535, 470}},
        {"half size, height", 540, 960, 1.0f, {1080, 1920}, {420, 880, 520, 930}, {5, 10, 535, 470}},
        {"wider, match width", 1440, 1920, 0.0f, {1080, 1440}, {1120, 1706.667f, 1386.667f, 1840}, {13.333f, 26.667f, 1426.667f, 933.333f}},
        {"wider, match height", 1440, 1920, 1.0f, {1440, 1920}, {1200, 1760, 1400, 1860}, {10, 20, 1430, 940}},
        {"landscape, halfway blend is no scaling", 1920, 1080, 0.5f, {1920, 1080}, {1680, 920, 1880, 1020}, {10, 20, 1910, 520}},
    };
    for (const ScreenCase& c : cases) {
        // Each row gets a new engine, so the canvas and rects of the row before are gone before
        // the next ones are built.
        StartEngine();
        Screen::SetResolution(c.width, c.height);
        Canvas* canvas = testsupport::MakeScaledCanvas(c.match);
        // Pinned 40 x 60 units in from the top-right corner.
        RectTransform* corner = MakeRect(canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {200, 100});
        // The bottom half, 10 units in from the sides and 20 from the bottom and the middle.
        RectTransform* stretch = MakeRect(canvas->transform(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The offsets are the distances of the lower-left and upper-right corners from their
        // anchors, hence the negative values for an inset at the upper right. In the first row the
        // right edge is (1080 - 10) * 0.5 = 535 and the top (960 - 20) * 0.5 = 470.
        stretch->setOffsetMin({10, 20});
        stretch->setOffsetMax({-10, -20});
        Frames(1);

        SCOPED_TRACE(c.name);
        glm::vec2 size = canvas->rectTransform()->rect().size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
        ExpectRect(corner->screenRect(), c.corner[0], c.corner[1], c.corner[2], c.corner[3], "corner");
        ExpectRect(stretch->screenRect(), c.stretch[0], c.stretch[1], c.stretch[2], c.stretch[3], "stretch");
        // The Transform's position is the pivot's screen position: here the top-right corner.
        EXPECT_NEAR(corner->transform()->position().x, c.corner[2], 0.01f);
        EXPECT_NEAR(corner->transform()->position().y, c.corner[3], 0.01f);
    }
}

TEST_F(RectTransformTest, CanvasFollowsAScreenResize) {
    Screen::SetResolution(1080, 1920);
    Canvas* canvas = testsupport::MakeScaledCanvas(0.0f);
    RectTransform* corner = MakeRect(canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    Frames(1);
    // At the reference size one unit is one pixel, so the 100-unit square ends in the screen's
    // corner at (1080, 1920).
    ExpectRect(corner->screenRect(), 980, 1820, 1080, 1920, "before");
    Screen::SetResolution(540, 960);  // laid out again at once
    // No frame runs between the resize and this check, so a layout refreshed only per frame would
    // fail here. The scale is now 0.5 and the square 50 pixels wide: 540 - 50 = 490.
    ExpectRect(corner->screenRect(), 490, 910, 540, 960, "after");
    // The anchored position is in canvas units from the anchor, so a change of scale must leave it
    // exactly as it was.
    EXPECT_EQ(corner->anchoredPosition(), glm::vec2(0, 0));
}

// The screen equals the reference resolution, so units and pixels agree in all the numbers below.
// The panel is centred on (540, 960) and its top-right corner lies 200 further each way. The
// badge's pivot sits 50 inside that corner, which gives the 150.
TEST_F(RectTransformTest, MovingTheTransformMovesTheRectAndSettingTheRectMovesTheTransform) {
    Screen::SetResolution(1080, 1920);
    Canvas* canvas = testsupport::MakeScaledCanvas(0.0f);
    RectTransform* panel = MakeRect(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* badge = MakeRect(panel->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {60, 60});
    EXPECT_NEAR(badge->transform()->position().x, 540 + 150, 0.01f);
    EXPECT_NEAR(badge->transform()->position().y, 960 + 150, 0.01f);

    // A UI animation moves the Transform: the anchored position follows at once.
    glm::vec3 local = badge->transform()->localPosition();
    badge->transform()->setLocalPosition(local + glm::vec3(5, -7, 0));
    EXPECT_NEAR(badge->anchoredPosition().x, -45, 1e-4f);
    EXPECT_NEAR(badge->anchoredPosition().y, -57, 1e-4f);
    // The pivot went from (690, 1110) to (695, 1103), and the 60-unit badge reaches 30 to each
    // side of it.
    ExpectRect(badge->screenRect(), 665, 1073, 725, 1133, "moved by its Transform");

    // The parent grows by 100 each way: the badge stays pinned to the corner, moved offset kept.
    panel->setSizeDelta({500, 500});
    // The panel grows about its central pivot, so its corner moves by only half of the 100, from
    // 200 to 250 off the centre. The badge keeps its offset of (-45, -57) from there.
    EXPECT_NEAR(badge->transform()->position().x, 540 + 250 - 45, 0.01f);
    EXPECT_NEAR(badge->transform()->position().y, 960 + 250 - 57, 0.01f);
    Frames(2);  // and the per-frame layout leaves it there
    EXPECT_NEAR(badge->transform()->position().x, 745, 0.01f);
    EXPECT_NEAR(badge->anchoredPosition().y, -57, 1e-4f);

    // A world position is a screen position under an overlay canvas.
    badge->transform()->setPosition({100, 200, 0});
    ExpectRect(badge->screenRect(), 70, 170, 130, 230, "placed in world space");
    // A zero anchored position puts the pivot right on the anchor, the panel's corner at 540 +
    // 250, and so discards the world position set before.
    badge->setAnchoredPosition({0, 0});
    EXPECT_NEAR(badge->transform()->position().x, 540 + 250, 0.01f);
}

TEST_F(RectTransformTest, EditingCallsKeepTheOtherEdges) {
    Screen::SetResolution(1080, 1920);
    Canvas* canvas = testsupport::MakeScaledCanvas(0.0f);
    RectTransform* parent = MakeRect(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    RectTransform* r = MakeRect(parent->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // rect() is relative to r's own pivot and localPosition() places that pivot relative to the
    // parent's. Their sum gives edges measured from the parent's centre, where the 400 x 300
    // parent spans -200..200 and -150..150.
    auto local = [&] {  // r's rectangle in its parent's units
        glm::vec2 p(r->transform()->localPosition());
        Rect own = r->rect();
        return Rect{own.x + p.x, own.y + p.y, own.width, own.height};
    };
    ExpectRect(local(), -200, -150, 200, 150, "stretched over the parent");
    r->setOffsetMin({10, 20});
    ExpectRect(local(), -190, -130, 200, 150, "offsetMin moves only the lower-left corner");
    r->setOffsetMax({-30, -40});
    ExpectRect(local(), -190, -130, 170, 110, "offsetMax moves only the upper-right corner");
    EXPECT_EQ(r->offsetMin(), glm::vec2(10, 20));
    // The anchors still span the parent's 400 units, so a width of 100 has to come out of the size
    // delta (100 - 400 = -300), not be stored as it is.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(r->rect().width, 100, 1e-4f);
    // The inset is counted inwards from the edge: the top lands at 150 - 15 = 135 and the bottom
    // 50 below it, at 85.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    EXPECT_NEAR(local().yMax(), 150 - 15, 1e-4f);
    EXPECT_NEAR(local().height, 50, 1e-4f);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 25, 80);
    // Left is -200 + 25 = -175 and right is 80 further, at -95. The vertical edges 85 and 135 from
    // the previous call must survive a call for the other axis.
    ExpectRect(local(), -175, 85, -95, 135, "inset from the left and the top");
}

TEST_F(RectTransformTest, CopiesOfATemplateKeepTheirAnchoredLayoutUnderTheirNewParent) {
    StartEngine(testsupport::FixturePath("ui"));  // a 540 x 960 screen
    Canvas* canvas = testsupport::MakeScaledCanvas(0.0f);
    SceneObject* badgeTemplate = Resources::Load("Prefabs/Badge");
    ASSERT_NE(badgeTemplate, nullptr);

    SceneObject* badge = Instantiate(badgeTemplate, canvas->transform());
    Frames(1);
    // At half scale the badge is 100 x 50 units, its right edge 20 units in from the screen's side
    // and its bottom 30 units up.
    ExpectRect(badge->GetComponent<RectTransform>()->screenRect(), 480, 15, 530, 40, "pinned to the bottom-right corner");
    ExpectRect(badge->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->screenRect(), 482.5f, 17.5f, 527.5f, 37.5f,
               "the stretched child inside it");

    // A world pose given to Instantiate puts the pivot there, and the children come along.
    SceneObject* placed = Instantiate(badgeTemplate, glm::vec3(100, 200, 0), glm::quat(1, 0, 0, 0), canvas->transform());
    Frames(1);
    // The given point (100, 200) becomes the bottom-right corner, which shows that the prefab's
    // pivot lies there. The child keeps its inset of 2.5 pixels, or 5 units, on each side.
    ExpectRect(placed->GetComponent<RectTransform>()->screenRect(), 50, 200, 100, 225, "placed at a world position");
    ExpectRect(placed->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->screenRect(), 52.5f, 202.5f, 97.5f, 222.5f,
               "its child");

    // A copy of a live, moved object keeps where it was moved to.
    badge->transform()->setLocalPosition(badge->transform()->localPosition() + glm::vec3(-100, 0, 0));
    SceneObject* copy = Instantiate(badge, canvas->transform());
    Frames(1);
    // The move was 100 canvas units, which is 50 pixels at half scale: 480 - 50 = 430. The
    // prefab's own place would give 480 again.
    ExpectRect(copy->GetComponent<RectTransform>()->screenRect(), 430, 15, 480, 40, "copy of a moved object");
}

TEST_F(RectTransformTest, ATemplateWithItsOwnCanvasJoinsTheCanvasItIsPlacedUnder) {
    StartEngine(testsupport::FixturePath("ui"));  // a 540 x 960 screen, half scale
    Canvas* canvas = testsupport::MakeScaledCanvas(0.0f);
    SceneObject* popupTemplate = Resources::Load("Prefabs/Popup");
    ASSERT_NE(popupTemplate, nullptr);
    EXPECT_EQ(popupTemplate->GetComponent<RectTransform>()->rect().size(), glm::vec2(600, 400));  // a template is not driven

    SceneObject* popup = Instantiate(popupTemplate, canvas->transform());
    Frames(1);
    // The 600 x 400 units of the template become 300 x 200 pixels around the screen's centre (270,
    // 480). Scaling a second time for the nested canvas, or stretching it to the screen, would
    // break these numbers.
    ExpectRect(popup->GetComponent<RectTransform>()->screenRect(), 120, 380, 420, 580, "centred, in the canvas's units");
    ExpectRect(popup->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->screenRect(), 380, 540, 420, 580,
               "its close button in its corner");
    EXPECT_FALSE(popup->GetComponent<Canvas>()->isRootCanvas());
    EXPECT_EQ(popup->GetComponent<Canvas>()->rootCanvas(), canvas);
    std::vector<Graphic*> graphics;
    // The root canvas was built in code without any graphic, so both collected ones come from the
    // popup, from below its nested Canvas.
    canvas->CollectGraphics(graphics);
    EXPECT_EQ(graphics.size(), 2u);  // drawn as part of the root canvas
}

}  // namespace
