// Swipe recognition, drag steering and the pointer in screen widths, driven through the engine's input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "gameplay_kit/input/infinity_controls.h"
#include "gameplay_kit/input/input_extension.h"
#include "gameplay_kit/input/swipe_detector.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/debug_lines.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Pushes pointer events into the engine's input, steps whole frames and checks what swipe
// detection, drag steering and the pointer conversion make of them. The swipe fixture's listeners
// append names to one shared list, which the tests compare after a gesture. The steering fixture
// builds on it with a tagged camera and a ball, and reads the result from the body's velocity and
// the controls' direction. Each push is followed by at least one frame before a result is read.
// The shared press point is the middle of the 1080 x 1920 screen.
constexpr glm::vec2 kPress{540, 960};

class InputControlsTest : public testsupport::EngineTest {
protected:
    void Push(const InputEvent& e) { InputSystem::Get()->Push(e); }
    // Press at from, hold for frames frames of 1/60 s, release at to (the release lands frames / 60 s after the press).
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        // No moves are sent between press and release, so the pointer jumps and the frame count
        // alone sets the swipe's speed.
        Push(InputEvent::Down(from));
        Frames(frames);
        Push(InputEvent::Up(to));
        Frames(1);
    }
    SwipeDetector* MakeDetector() {
        auto* d = SceneObject::Create("Swipes")->AddComponent<SwipeDetector>();
        // Each listener appends to the same list, so a gesture that fired two events would show up
        // as two entries.
        d->onSwipeUp().AddListener([this] { fired.push_back("up"); });
        d->onSwipeDown().AddListener([this] { fired.push_back("down"); });
        d->onSwipeLeft().AddListener([this] { fired.push_back("left"); });
        d->onSwipeRight().AddListener([this] { fired.push_back("right"); });
        return d;
    }
    std::vector<std::string> fired;
};

// Offsets from the press; angles off vertical as (sin, cos) times the length.
glm::vec2 OffVertical(float degrees, float length) {
    // Zero degrees is straight up and positive angles lean right: (30, 200) gives about (100,
    // 173.2) and (-50, 200) about (-153.2, 128.6).
    const float r = glm::radians(degrees);
    return {std::sin(r) * length, std::cos(r) * length};
}

TEST_F(InputControlsTest, SwipesFireByDirectionSpeedAndLength) {
    struct Case {
        const char* label;
        glm::vec2 offset;
        int frames;
        const char* event;  // "" for none
    };
    // The rows hold each limit from both sides: 1000 px/s fails and 2000 px/s passes, 50 px fails
    // and 61 px passes. Left and right events carry the opposite name to the finger's movement.
    // The diagonals cover 212 px in 0.05 s, over 4000 px/s, so it is their direction that stops
    // them.
    const Case cases[] = {
        {"100 px left in 0.05 s (2000 px/s) fires the event named right", {-100, 0}, 3, "right"},
        {"100 px left in 0.1 s (1000 px/s) is too slow", {-100, 0}, 6, ""},
        {"100 px right in 0.05 s fires the event named left", {100, 0}, 3, "left"},
        {"50 px in one frame (3000 px/s) is too short", {-50, 0}, 1, ""},
        {"61 px in one frame is long enough", {0, 61}, 1, "up"},
        {"straight up", {0, 200}, 3, "up"},
        {"straight down", {0, -200}, 3, "down"},
        {"30 degrees off vertical is still up", OffVertical(30, 200), 3, "up"},
        {"50 degrees off vertical towards the left passes the left-axis test", OffVertical(-50, 200), 3, "right"},
        {"50 degrees off downward towards the right", {std::sin(glm::radians(50.0f)) * 200, -std::cos(glm::radians(50.0f)) * 200}, 3, "left"},
        {"the exact diagonal up-left lies between two cones", {-150, 150}, 3, ""},
        {"the exact diagonal down-right", {150, -150}, 3, ""},
    };
    MakeDetector();
    Frames(1);
    for (const Case& c : cases) {
        fired.clear();
        Drag(kPress, kPress + c.offset, c.frames);
        // Further frames give a late or repeated event the chance to appear before the compare.
        Frames(2);
        // The whole list is compared, so an extra event fails the row just as a missing one does.
        EXPECT_EQ(fired, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << c.label;
    }
}

TEST_F(InputControlsTest, AReleaseWhosePressTheDetectorNeverSawFiresNothing) {
    Frames(1);
    Push(InputEvent::Down({0, 0}));
    Frames(1);
    MakeDetector();  // created while the pointer is held
    Frames(1);
    Push(InputEvent::Up({500, 900}));  // far and fast from the default press point (0, 0)
    Frames(2);
    // The release lies about 1030 px from (0, 0) and 29 degrees off vertical, so neither its
    // length nor its direction would rule out an up swipe.
    EXPECT_TRUE(fired.empty());
    Drag(kPress, kPress + glm::vec2(0, 200), 3);
    EXPECT_EQ(fired, std::vector<std::string>{"up"}) << "the next full swipe counts";
}

TEST_F(InputControlsTest, PointerInScreenWidths) {
    // The expected values rest on this size: 540 / 1080 = 0.5 and 1920 / 1080 = 16 / 9.
    ASSERT_EQ(Screen::width(), 1080);
    ASSERT_EQ(Screen::height(), 1920);
    Push(InputEvent::Move({540, 1920}));
    Frames(1);
    EXPECT_FLOAT_EQ(InputExtension::unescaledMousePosition().x, 0.5f);
    EXPECT_FLOAT_EQ(InputExtension::unescaledMousePosition().y, 16.0f / 9.0f) << "y is divided by the width too";
}

class SteeringTest : public InputControlsTest {
protected:
    void SetUp() override {
        InputControlsTest::SetUp();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        m_ball = SceneObject::Create("Ball");
        m_ball->AddComponent<SphereCollider>();
        m_body = m_ball->AddComponent<Rigidbody>();
        // Without gravity and drag the body's velocity comes from the steering alone, so the tests
        // can expect x and y to stay at zero in a straight drag.
        m_body->setUseGravity(false);
        m_body->setDrag(0);
    }
    InfinityControls* AddControls(InfinityControls::Direction direction = InfinityControls::Direction::NON_INVERT, bool lookAt = false) {
        auto* c = m_ball->AddComponent<InfinityControls>();
        c->setDirection(direction);
        c->setLookAt(lookAt);
        return c;
    }
    // Holds a drag from kPress to kPress + offset for frames frames; the body's velocity at the end.
    glm::vec3 HoldDrag(glm::vec2 offset, int frames) {
        // The frame between press and move lets the press register at kPress before the pointer
        // leaves it. The pointer is still down on return, so release it before starting another
        // drag.
        Push(InputEvent::Down(kPress));
        Frames(1);
        Push(InputEvent::Move(kPress + offset));
        Frames(frames);
        return m_body->velocity();
    }
    SceneObject* m_ball = nullptr;
    Rigidbody* m_body = nullptr;
};

TEST_F(SteeringTest, DragDirectionNotLengthPushesAcrossTheGround) {
    InfinityControls* controls = AddControls();
    Frames(30);
    EXPECT_EQ(m_body->velocity(), glm::vec3(0.0f)) << "no force without a press";
    EXPECT_EQ(controls->GetMoveDirecrtion(), glm::vec3(0.0f));

    glm::vec3 shortDrag = HoldDrag({0, 10}, 60);
    EXPECT_EQ(controls->GetMoveDirecrtion(), glm::vec3(0, 0, 1)) << "screen up is world +z";
    Push(InputEvent::Up());
    Frames(1);
    EXPECT_EQ(controls->GetMoveDirecrtion(), glm::vec3(0.0f)) << "released: no direction";
    // With drag at zero the ball keeps its speed after the release; without this reset the second
    // push would add to the first and the two could not be compared.
    m_body->setVelocity(glm::vec3(0.0f));
    glm::vec3 longDrag = HoldDrag({0, 900}, 60);
    EXPECT_GT(shortDrag.z, 0.0f);
    EXPECT_NEAR(longDrag.z, shortDrag.z, 1e-5f) << "a long drag pushes as hard as a short one";
    EXPECT_NEAR(shortDrag.x, 0.0f, 1e-6f);
    EXPECT_NEAR(shortDrag.y, 0.0f, 1e-6f);
    Push(InputEvent::Up());
    Frames(1);

    // 200 x 200 pixels is a viewport step of (200 / 1080, 200 / 1920): the direction is taken in viewport units.
    HoldDrag({200, 200}, 2);
    // This comes to about (0.872, 0, 0.490); a direction taken in pixels would give 0.707 on both
    // axes.
    glm::vec3 expected = glm::normalize(glm::vec3(200.0f / 1080.0f, 0, 200.0f / 1920.0f));
    EXPECT_NEAR(controls->GetMoveDirecrtion().x, expected.x, 1e-4f);
    EXPECT_NEAR(controls->GetMoveDirecrtion().z, expected.z, 1e-4f);
    EXPECT_FLOAT_EQ(controls->GetSpeed(), 10);
}

TEST_F(SteeringTest, InvertPushesAndTurnsTheOtherWay) {
    using D = InfinityControls::Direction;
    struct Case {
        const char* label;
        D direction;
        bool lookAt;
        float velocitySign;
        glm::vec3 facing;  // the body's forward after a while
    };
    const Case cases[] = {
        {"INVERT with look-at pushes and faces -z", D::INVERT, true, -1, {0, 0, -1}},
        {"NON_INVERT with look-at pushes and faces +z", D::NON_INVERT, true, 1, {0, 0, 1}},
        {"INVERT without look-at keeps the heading (+x)", D::INVERT, false, -1, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The rows share one ball, so heading and velocity are put back each time. Starting at +x,
        // a right angle from both push directions, shows whether look-at really turned the body.
        m_ball->transform()->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x
        m_body->setVelocity(glm::vec3(0.0f));
        InfinityControls* controls = AddControls(c.direction, c.lookAt);
        glm::vec3 v = HoldDrag({0, 300}, 40);
        // Multiplying by the sign lets one check serve both directions: with INVERT a z of -2
        // becomes 2 and passes.
        EXPECT_GT(v.z * c.velocitySign, 0.0f) << c.label;
        glm::vec3 forward = m_ball->transform()->forward();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(forward[k], c.facing[k], 1e-3f) << c.label << " axis " << k;
        Push(InputEvent::Up());
        Frames(1);
        // Removed at once, or the next row would have two controls pushing the same body.
        DestroyImmediate(controls);
    }
}

TEST_F(SteeringTest, DebugRayOnlyWhenDebugLinesAreOnAndMissingPartsAreReported) {
    AddControls();
    HoldDrag({0, 300}, 2);
    EXPECT_EQ(DebugLines::count(), 0) << "off by default";
    DebugLines::setEnabled(true);
    // The drag is still held, so a single frame with the lines on is enough for one ray.
    Frames(1);
    EXPECT_EQ(DebugLines::count(), 1);
    DebugLines::setEnabled(false);

    // The capture opens before the component is added, because the error is expected straight
    // away, before any frame runs.
    LogCapture log;
    SceneObject::Create("Bare")->AddComponent<InfinityControls>();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Bare"), 1) << "one line naming the object without a body";
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "and no more per frame";
}

}  // namespace
