// SplineDrawer, SplinePlacer, SplinePointDriver and Chunk. The spline of most cases is the
// straight x = 1 + 3t, so a sample at t lies at x = 1 + 3t.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay_kit/motion/chunk.h"
#include "gameplay_kit/motion/spline.h"
#include "gameplay_kit/motion/spline_drawer.h"
#include "gameplay_kit/motion/spline_placer.h"
#include "motion_support.h"
#include "platform/content/type_registry.h"
#include "platform/render/debug_lines.h"
#include "platform/render/line_renderer.h"
#include "platform/runtime/log.h"
#include "support/engine_fixture.h"

using nlohmann::json;
using TBGameplay::Spline;
using TBGameplay::SplineDrawer;
using motiontest::Build;
using motiontest::Near;

namespace {

// The control points are evenly spaced, which is what makes the cubic run linearly: B(t) = 1 + 3t
// in x, so t = 0.4 gives 2.2. The id is what the "#track" references in the components below point
// to.
const json kStraight = {{"name", "Track"}, {"id", "track"}, {"components", {{{"type", "Spline"}, {"m_points", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}}}}}};

// Every case builds a root with the track as its first child. The helpers rely on that child
// order, so a case that builds its own root and still uses Copies must keep it.
class SplineComponentsTest : public testsupport::EngineTest {
protected:
    // A root holding the straight track and one more component (with its extra children).
    engine::SceneObject* WithTrack(json component, std::vector<json> children = {}) {
        // The track goes in front of the caller's children, so it is child 0 and a template passed
        // by the caller is child 1. Copies starts counting after these two.
        children.insert(children.begin(), kStraight);
        json root = {{"name", "Root"}, {"children", children}, {"components", {component}}};
        return Build(root.dump());
    }
    // The copies a placer made under root: its children after the track and the (inactive) template.
    static std::vector<engine::Transform*> Copies(engine::SceneObject* root) {
        std::vector<engine::Transform*> copies;
        // Starting at 2 is right only for a root with exactly the track and one template. If the
        // placer made nothing, childCount() is 2 and the result is empty.
        for (int i = 2; i < root->transform()->childCount(); ++i) copies.push_back(root->transform()->GetChild(i));
        return copies;
    }
    static std::vector<float> Xs(const std::vector<glm::vec3>& points) {
        std::vector<float> xs;
        for (const glm::vec3& p : points) xs.push_back(p.x);
        return xs;
    }
};

// A size mismatch returns from this helper before the loop can index past the shorter vector.
// ASSERT_EQ leaves only the helper, so the calling test carries on with its next check.
void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "point " << i;
}

TEST_F(SplineComponentsTest, DrawerSamplesFloorOfTheAccuracyPlusOnePoints) {
    struct Case {
        float accuracy;
        std::vector<float> xs;
    };
    // The samples lie at t = i / accuracy for i from 0 to floor(accuracy). With 2.5 that is i = 0,
    // 1, 2, so the line stops at x = 3.4 and does not reach the end at 4. With -1 the count is -1
    // + 1 = 0.
    const Case cases[] = {
        {0, {1}},                           // one point, the start
        {2.5f, {1, 2.2f, 3.4f}},            // t = 0, 0.4, 0.8
        {4, {1, 1.75f, 2.5f, 3.25f, 4}},    // t = 0 .. 1 in quarters
        {-1, {}},                           // no points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("accuracy " + std::to_string(c.accuracy));
        StartEngine();
        engine::SceneObject* root = WithTrack({{"type", "SplineDrawer"}, {"m_spline", "#track"}, {"m_accuracy", c.accuracy}});
        eng().Step();
        SplineDrawer* drawer = root->GetComponent<SplineDrawer>();
        ASSERT_TRUE(drawer->LineRender());
        EXPECT_EQ(drawer->LineRender()->gameObject()->name(), "LineRender");
        ExpectXs(Xs(drawer->LineRender()->positions()), c.xs);
    }
    // The default 100: 101 points, the last at (about) the end.
    StartEngine();
    engine::SceneObject* root = WithTrack({{"type", "SplineDrawer"}, {"m_spline", "#track"}});
    eng().Step();
    const std::vector<glm::vec3>& points = root->GetComponent<SplineDrawer>()->LineRender()->positions();
    // Must stop the test on a mismatch, because back() on an empty vector is undefined.
    ASSERT_EQ(points.size(), 101u);
    EXPECT_NEAR(points.back().x, 4, 1e-4f);
    // An accuracy that is not a number of segments draws nothing instead of running away.
    Spline* spline = root->GetComponentInChildren<Spline>();
    EXPECT_TRUE(SplineDrawer::Samples(*spline, std::nanf("")).empty());
    // 1e30 is far beyond the range of an int, so the segment count has to be capped before it is
    // used as one. The cap is on segments, hence one point more.
    EXPECT_EQ(SplineDrawer::Samples(*spline, 1e30f).size(), static_cast<size_t>(SplineDrawer::MAX_SEGMENTS + 1));
}

TEST_F(SplineComponentsTest, DrawerFollowsTheSplineOnlyWhenUpdatingInRealTime) {
    for (bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "real time" : "once");
        StartEngine();
        // Accuracy 1 samples only t = 0 and t = 1, which are exactly control points 0 and 3.
        // Moving point 3 therefore changes the second sample and leaves the first at x = 1.
        engine::SceneObject* root = WithTrack({{"type", "SplineDrawer"}, {"m_spline", "#track"}, {"m_accuracy", 1}, {"m_updateInRealtime", realtime}});
        eng().Step(0.02f);
        // The move comes after the first step has drawn the line. Made any earlier, both variants
        // would show 10 and the case could not tell them apart.
        root->GetComponentInChildren<Spline>()->SetControlPoint(3, {10, 0, 0});
        eng().Step(0.02f);  // one physics step
        std::vector<float> xs = Xs(root->GetComponent<SplineDrawer>()->LineRender()->positions());
        ExpectXs(xs, {1, realtime ? 10.0f : 4.0f});
    }
}

TEST_F(SplineComponentsTest, DrawerUsesItsTemplateOrItsOwnLine) {
    // A template with a configured line keeps its width; one without a line draws nothing and
    // does not fail when updating in real time.
    json withLine = {{"name", "Styled"}, {"id", "styled"}, {"active", false}, {"components", {{{"type", "LineRenderer"}, {"startWidth", 0.5}, {"endWidth", 0.5}}}}};
    json bare = {{"name", "Bare"}, {"id", "bare"}, {"active", false}};
    engine::SceneObject* styled = WithTrack({{"type", "SplineDrawer"}, {"m_spline", "#track"}, {"m_accuracy", 2}, {"m_lineRenderPrefab", "#styled"}}, {withLine});
    engine::SceneObject* plain = WithTrack({{"type", "SplineDrawer"}, {"m_spline", "#track"}, {"m_accuracy", 2}, {"m_lineRenderPrefab", "#bare"}, {"m_updateInRealtime", true}}, {bare});
    // The capture starts after both objects are built, so the error count at the end covers the
    // five frames only.
    engine::LogCapture log;
    eng().RunFrames(5);
    engine::LineRenderer* line = styled->GetComponent<SplineDrawer>()->LineRender();
    ASSERT_TRUE(line);
    // "LineRender" is the name of the object the drawer makes for itself when it has no template,
    // so another name shows that the line came from the template.
    EXPECT_NE(line->gameObject()->name(), "LineRender");
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.5f);
    // Accuracy 2 samples t = 0, 0.5 and 1, so the middle point is 1 + 3 * 0.5 = 2.5.
    ExpectXs(Xs(line->positions()), {1, 2.5f, 4});
    EXPECT_EQ(plain->GetComponent<SplineDrawer>()->LineRender(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SplineComponentsTest, DrawerSamplesWorldPositionsOfAWorldSpaceSpline) {
    // A copy, since the constant is shared by the other cases and only this one needs the offset
    // and the flag.
    json track = kStraight;
    track["transform"] = {{"position", {0, 5, 0}}};
    track["components"][0]["m_isInWorldSpace"] = true;
    json root = {{"name", "Root"}, {"children", {track}}, {"components", {{{"type", "SplineDrawer"}, {"m_spline", "#track"}, {"m_accuracy", 1}}}}};
    engine::SceneObject* o = Build(root.dump());
    eng().Step();
    const std::vector<glm::vec3>& points = o->GetComponent<SplineDrawer>()->LineRender()->positions();
    ASSERT_EQ(points.size(), 2u);
    // The track stands at (0,5,0), so its end points (1,0,0) and (4,0,0) are sampled with y = 5.
    // Local samples would have y = 0.
    EXPECT_EQ(points[0], glm::vec3(1, 5, 0));
    EXPECT_EQ(points[1], glm::vec3(4, 5, 0));
}

TEST_F(SplineComponentsTest, PlacerPutsCeilOfTheDensityCopiesFromTheStart) {
    struct Case {
        float density;
        std::vector<float> xs;
    };
    // Copies stand at t = i / density for each whole i from 0 that is below the density. For 2.5
    // these are i = 0, 1, 2, which is ceil(2.5) = 3 copies; for 0 and below there is no such i.
    const Case cases[] = {
        {2.5f, {1, 2.2f, 3.4f}},  // t = 0, 0.4, 0.8
        {1, {1}},                 // the start only
        {3, {1, 2, 3}},           // the default: t = 0, 1/3, 2/3 (never t = 1)
        {0, {}},
        {-2, {}},
    };
    json post = {{"name", "Post"}, {"id", "post"}, {"active", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("density " + std::to_string(c.density));
        StartEngine();
        engine::SceneObject* root = WithTrack({{"type", "SplinePlacer"}, {"m_spline", "#track"}, {"m_objectToSpawn", "#post"}, {"m_density", c.density}}, {post});
        root->transform()->setPosition({0, 0, 7});  // copies still stand at the spline's points, taken as world positions
        eng().Step();
        std::vector<float> xs;
        for (engine::Transform* child : Copies(root)) {
            xs.push_back(child->position().x);
            EXPECT_EQ(child->position().z, 0.0f);
            // glm::quat takes w first, so this is the identity: without m_faceDirection the copies
            // are not turned.
            EXPECT_EQ(child->rotation(), glm::quat(1, 0, 0, 0));
        }
        ExpectXs(xs, c.xs);
    }
}

TEST_F(SplineComponentsTest, PlacerTurnsEachCopyAlongTheCurve) {
    // A quarter turn: from (0,0,0) along +z, bending to +x at (3,0,3). The placer stands away
    // from the origin; each copy still looks along the curve from its own point.
    json turn = {{"name", "Turn"}, {"id", "turn"}, {"components", {{{"type", "Spline"}, {"m_points", {{0, 0, 0}, {0, 0, 2}, {1, 0, 3}, {3, 0, 3}}}}}}};
    json post = {{"name", "Post"}, {"id", "post"}, {"active", false}};
    // This root is built without WithTrack, so the spline and then the template are listed in the
    // order Copies expects. Density 2 gives copies at t = 0 and t = 0.5.
    json root = {{"name", "Root"}, {"transform", {{"position", {5, 0, 0}}}}, {"children", {turn, post}},
                 {"components", {{{"type", "SplinePlacer"}, {"m_spline", "#turn"}, {"m_objectToSpawn", "#post"}, {"m_density", 2},
                                  {"m_faceDirection", true}, {"m_rotationDirection", "UP"}}}}};
    engine::SceneObject* o = Build(root.dump());
    eng().Step();
    std::vector<engine::Transform*> copies = Copies(o);
    ASSERT_EQ(copies.size(), 2u);
    // t = 0: velocity 3 (P1 - P0) = (0,0,6), forward +z. t = 0.5: 0.75 (0,0,2) + 1.5 (1,0,1) + 0.75 (2,0,0)
    // = (3, 0, 3), forward along (1,0,1) / sqrt 2.
    EXPECT_TRUE(Near(copies[0]->forward(), {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(Near(copies[1]->forward(), {0.70710677f, 0, 0.70710677f}, 1e-5f));
    // The curve lies flat in the xz plane, so turning along it with UP must leave the up axis on
    // +y.
    EXPECT_TRUE(Near(copies[1]->up(), {0, 1, 0}, 1e-5f));
    // B(0.5) = (0 + 0 + 3/8 + 3/8, 0, 0 + 6/8 + 9/8 + 3/8) = (0.75, 0, 2.25).
    EXPECT_TRUE(Near(copies[1]->position(), {0.75f, 0, 2.25f}));
}

TEST_F(SplineComponentsTest, MissingReferencesAreReportedWithTheExactMessages) {
    struct Case {
        json component;
        const char* message;
    };
    // Each component lacks just one reference. The second case names the track as the object to
    // spawn, so that only its spline is missing.
    const Case cases[] = {
        {{{"type", "SplineDrawer"}}, "Spline is null"},
        {{{"type", "SplinePlacer"}, {"m_objectToSpawn", "#track"}}, "Spline is null"},
        {{{"type", "SplinePlacer"}, {"m_spline", "#track"}}, "Object to spawn on spline is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StartEngine();
        // The capture opens before the object is built, so an error raised while building would be
        // counted too.
        engine::LogCapture log;
        engine::SceneObject* root = WithTrack(c.component);
        eng().RunFrames(3);
        // Exactly one error after three frames: a missing reference is reported once, not again on
        // each frame.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, c.message), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Root"), 1) << "names its object";
        // The one child is the track, so neither a line object nor a copy was added.
        EXPECT_EQ(root->transform()->childCount(), 1) << "nothing made";
    }
}

TEST_F(SplineComponentsTest, PointDriverMovesAControlPointWithItsObject) {
    json handle = {{"name", "Handle"}, {"transform", {{"position", {3, 2, 0}}}},
                   {"components", {{{"type", "SplinePointDriver"}, {"m_spline", "#track"}, {"m_index", 3}}}}};
    json track = kStraight;
    // With the track moved by 1 in x, the handle's world position is (4,2,0) and its local one
    // (3,2,0), so the check on point 3 can tell which of them was used.
    track["transform"] = {{"position", {1, 0, 0}}};
    track["children"] = {handle};
    engine::SceneObject* o = Build(track.dump());
    eng().Step();
    // The handle's local (3,2,0) in the track's space; the anchor carries its handle P2 by (-1,2,0).
    Spline* spline = o->GetComponent<Spline>();
    EXPECT_EQ(spline->GetControlPoint(3), glm::vec3(3, 2, 0));
    // Point 3 went from (4,0,0) to (3,2,0), a shift of (-1,2,0). The same shift takes point 2 from
    // (3,0,0) to (2,2,0).
    EXPECT_EQ(spline->GetControlPoint(2), glm::vec3(2, 2, 0));
}

TEST_F(SplineComponentsTest, ChunkHandsOutItsEndPointAndRemovesItselfByName) {
    engine::SceneObject* o = Build(R"({ "name": "Piece", "components": [
        { "type": "Chunk", "m_endPoint": [0, 0, 12], "m_helperLinesOffset": [3, 0, 0] } ] })");
    auto* chunk = o->GetComponent<TBGameplay::Chunk>();
    EXPECT_EQ(chunk->EndPoint(), glm::vec3(0, 0, 12));
    EXPECT_EQ(chunk->HelperLinesOffset(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(chunk->DrawGizmos());
    EXPECT_TRUE(o->GetComponentsInChildren<engine::LineRenderer>().empty()) << "no guide lines in the game";
    eng().Step();
    EXPECT_EQ(engine::DebugLines::count(), 0) << "debug lines are off by default";
    engine::DebugLines::setEnabled(true);
    eng().Step();
    // 3 + 2 * 3 * 24 = 147 lines.
    EXPECT_EQ(engine::DebugLines::count(), 3 + 2 * 3 * 24) << "three lines and two spheres of three 24-segment circles";
    // The switch is static and not tied to this object, so it is turned off again before the test
    // goes on.
    engine::DebugLines::setEnabled(false);
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("Chunk");
    ASSERT_TRUE(type);
    // The method is looked up by its name as a string, so renaming it in the registry breaks this
    // lookup even though the test still compiles.
    const engine::MethodInfo* clean = type->FindMethod("HandleCleanChunks");
    ASSERT_TRUE(clean);
    // The reference turns false once the object is destroyed, which the raw pointer could not
    // show. It is taken before the call, and the object must outlive the call and go during the
    // next step.
    engine::Ref<engine::SceneObject> ref(o);
    clean->invoke(chunk, engine::MethodArg{});
    EXPECT_TRUE(ref) << "removed at the end of the frame";
    eng().Step();
    EXPECT_FALSE(ref);
}

}  // namespace
