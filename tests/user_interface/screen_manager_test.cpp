/*
 * Checks that the screen manager keeps its stack of views in step with the scene: which view is
 * active, where it sits among the canvas's children, and when a dropped view disappears. The
 * fixture loads the Views scene and hands its canvas to the manager; the tests then push, replace
 * and pop views by template path. Results are read from both the stack and the canvas, because a
 * replaced view leaves the stack at once but exists until the frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "user_interface/screen_manager.h"

using engine::LogCapture;
using engine::LogLevel;
using TBUserInterface::Screen;
using TBUserInterface::ScreenManager;

namespace {

class ScreenManagerTest : public testsupport::EngineTest {
protected:
    // The base SetUp is not called, since StartEngine here already builds the engine over the
    // fixture content. The canvas must be set before the first push, which otherwise yields null.
    void SetUp() override {
        StartEngine(testsupport::FixturePath("game_flow"));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Views"));
        canvas = engine::FindObjectOfType<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        screens = ScreenManager::Instance();
        screens->SetRootCanvas(canvas);
    }

    // Names of the views on the stack, bottom first, with "-" for a deactivated one.
    std::vector<std::string> Stack() const {
        // One comparison of this list checks order, activity and lifetime together: a deactivated
        // First below an active Second reads {"-First", "Second"}.
        std::vector<std::string> out;
        for (const auto& s : screens->GetScreenStack()) {
            if (!s) { out.push_back("<gone>"); continue; }
            std::string name = s->gameObject()->name();
            out.push_back(s->gameObject()->activeSelf() ? name : "-" + name);
        }
        return out;
    }
    // Relies on the Ref turning null once its object is destroyed; a raw Screen pointer would
    // dangle instead.
    static bool Gone(const engine::Ref<Screen>& view) { return view.get() == nullptr; }

    // Neither pointer is owned here. A test that restarts the engine has to fetch both again
    // before using them.
    engine::Canvas* canvas = nullptr;
    ScreenManager* screens = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ScreenManagerTest, PushOntoAnEmptyStackShowsTheViewUnderTheCanvas) {
    EXPECT_EQ(screens->GetCurrentScreen(), nullptr);
    Screen* first = screens->PushScreen("Views/First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(screens->GetCurrentScreen(), first);
    EXPECT_EQ(Stack(), (Names{"First"}));
    EXPECT_EQ(first->transform()->parent(), canvas->transform());
    // The template's local layout is kept.
    EXPECT_EQ(first->GetComponent<engine::RectTransform>()->anchoredPosition(), glm::vec2(0, 10));
    EXPECT_FALSE(first->gameObject()->isTemplate());
}

TEST_F(ScreenManagerTest, StackOperations) {
    struct Case {
        const char* name;
        void (*run)(ScreenManager&);
        Names expected;
    };
    const Case cases[] = {
        {"push on one keeps it deactivated", [](ScreenManager& m) { m.PushScreen("Views/First"); m.PushScreen("Views/Second"); },
         {"-First", "Second"}},
        {"replace on two drops only the top",
         [](ScreenManager& m) { m.PushScreen("Views/First"); m.PushScreen("Views/Second"); m.ReplaceScreen("Views/Third"); },
         {"-First", "Third"}},
        {"replace at level 1 keeps the bottom",
         [](ScreenManager& m) {
             // Level 1 means one view stays: of First, Second and Third the upper two are popped,
             // then another First is pushed. The same template may therefore be on the stack
             // twice.
             m.PushScreen("Views/First"); m.PushScreen("Views/Second"); m.PushScreen("Views/Third");
             m.ReplaceScreenAtStackLevel("Views/First", 1);
         },
         {"-First", "First"}},
        {"replace all leaves one",
         [](ScreenManager& m) { m.PushScreen("Views/First"); m.PushScreen("Views/Second"); m.ReplaceAllScreens("Views/Third"); },
         {"Third"}},
        {"stack level above the count pops nothing",
         [](ScreenManager& m) { m.PushScreen("Views/First"); m.ReplaceScreenAtStackLevel("Views/Second", 5); },
         {"-First", "Second"}},
        {"replace on an empty stack shows the view", [](ScreenManager& m) { m.ReplaceScreen("Views/First"); }, {"First"}},
        {"pop shows the view below again",
         [](ScreenManager& m) { m.PushScreen("Views/First"); m.PushScreen("Views/Second"); m.PopScreen(); },
         {"First"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting for each case gives it an empty stack and canvas, so a case does not depend
        // on the ones before it.
        StartEngine(testsupport::FixturePath("game_flow"));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Views"));
        canvas = engine::FindObjectOfType<engine::Canvas>();
        screens = ScreenManager::Instance();
        screens->SetRootCanvas(canvas);
        c.run(*screens);
        EXPECT_EQ(Stack(), c.expected);
        // Dropped views live until the frame ends, so counting the canvas's children is meaningful
        // only after this.
        Frames(1);
        int views = 0;
        // The canvas also holds children that are not views, such as the backdrop, so only those
        // with a Screen count.
        for (int i = 0; i < canvas->transform()->childCount(); ++i)
            if (canvas->transform()->GetChild(i)->GetComponent<Screen>()) ++views;
        EXPECT_EQ(views, static_cast<int>(c.expected.size()));  // the dropped views are destroyed
        EXPECT_EQ(screens->GetScreenStackCount(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(ScreenManagerTest, ReplacedViewsAreDestroyedAtTheEndOfTheFrame) {
    engine::Ref<Screen> first = screens->PushScreen("Views/First");
    engine::Ref<Screen> second = screens->ReplaceScreen("Views/Second");
    EXPECT_FALSE(Gone(first));  // still there while the frame runs (its own code may have asked)
    // Deactivated straight away, so the replaced view is already hidden while it waits for
    // destruction.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    Frames(1);
    EXPECT_TRUE(Gone(first));
    EXPECT_FALSE(Gone(second));
}

TEST_F(ScreenManagerTest, PushBehindTakesTheOldTopsSiblingPosition) {
    Screen* first = screens->PushScreen("Views/First");
    int firstIndex = first->transform()->GetSiblingIndex();
    EXPECT_EQ(firstIndex, 1);  // after the backdrop
    // With the backdrop at 0 and First at 1, the new view is inserted at 1 and First moves up to
    // 2. Second is drawn behind First and yet is the current screen.
    Screen* behind = screens->PushScreen("Views/Second", true);
    EXPECT_EQ(behind->transform()->GetSiblingIndex(), firstIndex);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), firstIndex + 1);
    EXPECT_EQ(screens->GetCurrentScreen(), behind);

    // The top is now Second at index 1, so its replacement lands at 1 as well, not at the end of
    // the canvas.
    Screen* replaced = screens->ReplaceScreen("Views/Third", true);
    EXPECT_EQ(replaced->transform()->GetSiblingIndex(), firstIndex);
}

TEST_F(ScreenManagerTest, BackOnAViewPopsIt) {
    screens->PushScreen("Views/First");
    Screen* second = screens->PushScreen("Views/Second");
    second->OnBackPressed();
    EXPECT_EQ(Stack(), (Names{"First"}));
}

TEST_F(ScreenManagerTest, PopNeedsAViewBelow) {
    LogCapture log;
    // Two refusals with separate messages: popping nothing, and popping the only view, which has
    // to stay on the stack.
    screens->PopScreen();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "empty screen stack"), 1);
    screens->PushScreen("Views/First");
    screens->PopScreen();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "the last screen stays"), 1);
    EXPECT_EQ(Stack(), (Names{"First"}));
}

TEST_F(ScreenManagerTest, UnusableTemplatesChangeNothing) {
    screens->PushScreen("Views/First");
    // The capture starts after the successful push, so the count of three below belongs to the
    // failing calls alone.
    LogCapture log;
    EXPECT_EQ(screens->PushScreen("Views/Missing"), nullptr);
    EXPECT_EQ(screens->ReplaceScreen("Views/NoScreen"), nullptr);
    // The cast picks the overload that takes a template object; a bare nullptr could also match a
    // path parameter.
    EXPECT_EQ(screens->ReplaceAllScreens(static_cast<Screen*>(nullptr)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);  // one line each: missing file, template without a Screen, no template
    EXPECT_EQ(Stack(), (Names{"First"}));
}

TEST_F(ScreenManagerTest, NoCanvasNoView) {
    screens->SetRootCanvas(nullptr);
    LogCapture log;
    EXPECT_EQ(screens->PushScreen("Views/First"), nullptr);
    EXPECT_TRUE(log.Contains("no root canvas"));
    // The refused push must not leave an entry behind on the stack.
    EXPECT_EQ(screens->GetScreenStackCount(), 0);
}

TEST_F(ScreenManagerTest, CanvasResolutions) {
    EXPECT_EQ(screens->GetCanvas(), canvas);
    EXPECT_EQ(screens->GetCanvasRefResolution(), glm::vec2(720, 1280));
    Frames(1);  // the UI system sizes the root canvas
    // 1080 x 1920 screen, matching the width of a 720-wide reference: 1.5 pixels per unit.
    EXPECT_EQ(screens->GetCanvasResolution(), glm::vec2(720, 1280));
}

}  // namespace
