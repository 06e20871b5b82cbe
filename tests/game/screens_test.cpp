/*
 * Checks the game's screens inside a running game: which template each screen id stands for, how
 * the game screen's bar and stars follow the score, and how one screen replaces another. Score
 * changes set a target for the bar, the bar eases towards it frame by frame, and stars light as
 * the fill comes up to their limits. Tests therefore step frames between an action and its check,
 * except where the fill is set directly or a screen is replaced, which shows at once. The
 * fixture's helpers look up the current screen and its parts by path.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/flow_fixture.h"
#include "game/screens/game_screen.h"
#include "game/screens/game_screen_manager.h"
#include "platform/animation/animator.h"
#include "platform/content/designer_event.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::Animator;
using engine::LogCapture;
using engine::LogLevel;
using ScreenID = GameScreenManager::ScreenID;

namespace {

class ScreensTest : public testsupport::GameFlowTest {
protected:
    // Looked up anew on each call, so a helper does not hold on to a screen that has been
    // replaced.
    GameScreen* Screen() const { return gm->GetCanvas()->GetComponentInChildren<GameScreen>(); }
    engine::SceneObject* Part(const char* path) const { return Screen()->transform()->Find(path)->gameObject(); }
    std::vector<Animator*> Stars() const {
        return {Part("ProgressBar/Star0")->GetComponent<Animator>(), Part("ProgressBar/Star1")->GetComponent<Animator>(),
                Part("ProgressBar/Star2")->GetComponent<Animator>()};
    }
    // Calls "Type.Method" on the top screen as a button or animation event would.
    void InvokeTop(const std::string& call) {
        auto* top = TBUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        ASSERT_NE(top, nullptr);
        // Splits at the first dot: "GameOverScreen.ResetGame" gives the type GameOverScreen and
        // the method ResetGame.
        size_t dot = call.find('.');
        EXPECT_TRUE(engine::InvokeBoundMethod(top->gameObject(), call.substr(0, dot), call.substr(dot + 1), engine::MethodArg{}));
    }
    // Which stars play "StarEarned", as "1" / "0" per star.
    std::string Lit() const {
        std::string out;
        for (Animator* a : Stars()) out += a->GetCurrentAnimatorStateInfo(0).IsName("StarEarned") ? '1' : '0';
        return out;
    }
};

TEST_F(ScreensTest, ScreenTemplatePathsKeepTheirNames) {
    EXPECT_EQ(GameScreenManager::ScreenDir[static_cast<int>(ScreenID::NONE)], "NONE");
    // The doubled n is part of the template's path; the other paths here do not have it.
    EXPECT_EQ(GameScreenManager::ScreenDir[static_cast<int>(ScreenID::GAME_OVER)], "Prefabs/Screens/GameOverScreenn");
    EXPECT_EQ(GameScreenManager::ScreenDir[static_cast<int>(ScreenID::TRANSITION_SCREEN)], "Prefabs/Screens/TransitionScreen");
    LogCapture log;
    // 9 is cast in as an id without a template; like NONE it must give null, log one error and
    // leave the top screen alone.
    EXPECT_EQ(GameScreenManager::ReplaceScreen(static_cast<ScreenID>(9)), nullptr);
    EXPECT_EQ(GameScreenManager::PushScreen(ScreenID::NONE), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "has no template"), 2);
    EXPECT_EQ(Top(), "StartScreen");
}

TEST_F(ScreensTest, GameScreenStartsWithScoreTextEmptyBarAndStarsOnTheBar) {
    Frames(2);
    ASSERT_NE(Screen(), nullptr);
    auto* text = Part("Score")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "0/10");
    EXPECT_FLOAT_EQ(Screen()->progressBarFill(), 0.0f);  // the template's bar was full
    // An 800-wide bar centred on its pivot: limits 0.3, 0.6, 0.9 land at -160, 80, 320; 5 % higher.
    const float xs[] = {-160, 80, 320};
    for (int i = 0; i < 3; ++i) {
        glm::vec3 p = Stars()[i]->transform()->localPosition();
        EXPECT_NEAR(p.x, xs[i], 1e-3f) << i;
        EXPECT_NEAR(p.y, 52.5f, 1e-3f) << i;
    }
    EXPECT_EQ(Lit(), "000");

    gm->IncrementScore();
    Frames(1);
    EXPECT_EQ(text->text(), "0/10");  // later changes move the bar, not the text
}

TEST_F(ScreensTest, StarsLightInOrderUpToTheFirstNotReached) {
    Frames(2);
    struct Case { float fill; const char* lit; };
    // A star lights slightly below its limit: for 0.3 the step lies between 0.294 and 0.296. The
    // fills rise from case to case because all cases share one screen, where lit stars stay lit.
    const Case cases[] = {{0.294f, "000"}, {0.296f, "100"}, {0.5f, "100"}, {0.596f, "110"}, {0.895f, "111"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        Screen()->SetProgressBarFill(c.fill);
        EXPECT_EQ(Lit(), c.lit);
    }
    Screen()->SetProgressBarFill(0.1f);  // stars never go dark on one screen
    EXPECT_EQ(Lit(), "111");
}

TEST_F(ScreensTest, BarEasesTowardsTheLatestTargetWithOneAnimation) {
    Frames(2);
    GameScreen* screen = Screen();
    screen->LerpProgressBarFill(0.4f, GameManager::PROGRESS_BAR_SPEED);
    // 3 per second at 60 frames per second: 5 % of the distance left, at once and then every frame.
    EXPECT_NEAR(screen->progressBarFill(), 0.02f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(screen->progressBarFill(), 0.02f + 0.38f * 0.05f, 1e-5f);
    EXPECT_TRUE(screen->progressBarMoving());

    // The fill is read again after this call, so the check below measures one frame alone; two
    // animations running side by side would move the bar two steps in it.
    screen->LerpProgressBarFill(0.2f, GameManager::PROGRESS_BAR_SPEED);  // turns; no second animation
    float before = screen->progressBarFill();
    Frames(1);
    EXPECT_NEAR(screen->progressBarFill(), before + (0.2f - before) * 0.05f, 1e-5f);

    // After 240 steps 0.95^240, about 0.000005, of the distance is left, so the easing alone comes
    // close but would not end; the snap ends it.
    Frames(240);
    EXPECT_FALSE(screen->progressBarMoving());
    EXPECT_FLOAT_EQ(screen->progressBarFill(), 0.2f);  // snapped exactly
    // The first target, 0.4, lay past the first star's limit of 0.3, but the bar turned back long
    // before: stars follow the fill and not the target.
    EXPECT_EQ(Lit(), "000");
}

TEST_F(ScreensTest, ScoringLightsStarsAsTheBarPasses) {
    Frames(2);
    for (int i = 0; i < 3; ++i) gm->IncrementScore();  // 3 of 10: target 0.3
    Frames(240);
    EXPECT_FLOAT_EQ(Screen()->progressBarFill(), 0.3f);
    EXPECT_EQ(Lit(), "100");
    for (int i = 0; i < 7; ++i) gm->IncrementScore();
    Frames(240);
    EXPECT_EQ(Lit(), "111");
}

TEST_F(ScreensTest, MoreLimitsThanStarsUsesOnlyTheStarsThatExist) {
    gm->LoadLevel(3);  // four limits, three stars
    Frames(2);
    // On the 800-wide bar, which starts at -400, these are limits 0.2, 0.4 and 0.6: -400 + 800 x
    // 0.2 = -240. The fourth limit has no star to place or light.
    const float xs[] = {-240, -80, 80};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Stars()[i]->transform()->localPosition().x, xs[i], 1e-3f) << i;
    Screen()->SetProgressBarFill(1.0f);
    EXPECT_EQ(Lit(), "111");
}

TEST_F(ScreensTest, OtherScreensReplaceThemselves) {
    Frames(2);
    // No frame is stepped before the check: the replacement is on top as soon as the call returns.
    GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER);
    EXPECT_EQ(Top(), "GameOverScreen");
    InvokeTop("GameOverScreen.ResetGame");
    EXPECT_EQ(Top(), "StartScreen");
    Frames(2);
    EXPECT_EQ(Top(), "GameScreen");  // the start screen hands over at once
    GameScreenManager::ReplaceScreen(ScreenID::TRANSITION_SCREEN);
    InvokeTop("TransitionScreen.ResetGame");
    EXPECT_EQ(Top(), "StartScreen");
    GameScreenManager::ReplaceScreen(ScreenID::LEVEL_SELECT);
    EXPECT_EQ(Top(), "LevelSelectScreen");
    // Every change above replaced the top screen, so nothing has piled up beneath it.
    EXPECT_EQ(TBUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
}

}  // namespace
