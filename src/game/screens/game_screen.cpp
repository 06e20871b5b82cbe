/*
 * Shows score progress as text, a filling bar and stars placed along it. Start caches the level
 * settings that the text, star layout and star lighting all read. The bar moves either through a
 * coroutine easing towards a stored target or at once through SetProgressBarFill, and both routes
 * pass the new fill to UpdateStars. m_starsLit remembers the highest star reached, so feedback for
 * a star is sent once even if the bar falls and rises again.
 */
#include "game/screens/game_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "game/feedback_events.h"
#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "platform/animation/animator.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(GameScreen, "GameScreen");

void GameScreen::Reflect(engine::TypeBuilder<GameScreen>& t) {
    t.Base<TBUserInterface::Screen>()
        .Field("m_scoreText", &GameScreen::m_scoreText)
        .Field("m_progressBarRect", &GameScreen::m_progressBarRect)
        .Field("m_progressBar", &GameScreen::m_progressBar)
        .Field("m_stars", &GameScreen::m_stars)
        .Method("SetProgressBarFill", &GameScreen::SetProgressBarFill)
        .Method("UpdateScoreText", &GameScreen::UpdateScoreText)
        .Method("InitStarPositions", &GameScreen::InitStarPositions);
}

// The settings come first because the text and star layout give up without them. GameStarted goes
// out last, so its listeners find the screen already laid out and the bar empty.
void GameScreen::Start() {
    GameManager* manager = GameManager::Instance();
    m_levelSettings = manager ? manager->GetLevelSettings() : nullptr;
    if (!m_levelSettings) engine::Log::Error("GameScreen on \"{}\": no level is loaded", gameObject()->name());
    UpdateScoreText();
    InitStarPositions();
    if (engine::Image* bar = m_progressBar.get()) bar->setFillAmount(0.0f);
    GameplayEvents::SendGameStartedEvent();
}

void GameScreen::UpdateScoreText() {
    engine::Text* text = m_scoreText.get();
    LevelSettingsSO* settings = m_levelSettings.get();
    GameManager* manager = GameManager::Instance();
    if (!text || !settings || !manager) {
        // Only the missing text is logged here; Start has already reported missing level settings.
        if (!text) engine::Log::Error("GameScreen on \"{}\": no score text", gameObject()->name());
        return;
    }
    text->setText(fmt::format("{}/{}", manager->score(), settings->numItemsToSpawn));
}

void GameScreen::InitStarPositions() {
    engine::RectTransform* barRect = m_progressBarRect.get();
    LevelSettingsSO* settings = m_levelSettings.get();
    if (!barRect || m_stars.empty() || !m_stars[0] || !settings) {
        if (settings) engine::Log::Error("GameScreen on \"{}\": stars need a progress bar rect and a first star", gameObject()->name());
        return;
    }
    const engine::Rect bar = barRect->rect();
    engine::Transform* first = m_stars[0]->transform();
    // Height and depth are read from the first star before the loop moves it, so all stars share
    // them: a local y of 40 puts every star at 42.
    const float y = first->localPosition().y;
    const float z = first->localPosition().z;
    // Star i sits over the point of the bar at starLimits[i] of its width, lifted 5 % of its height.
    size_t count = std::min(settings->starLimits.size(), m_stars.size());
    // Limits without a star, or stars without a limit, are left alone.
    for (size_t i = 0; i < count; ++i) {
        engine::Animator* star = m_stars[i].get();
        if (!star) continue;
        engine::Transform* t = star->transform();
        // For a bar rect with x -200 and width 400, a limit of 0.75 gives -200 + 300 = 100 in the
        // bar's own space. The point then goes through world space into the star's parent space,
        // since the two may differ.
        glm::vec3 onBar = barRect->transform()->TransformPoint({bar.x + bar.width * settings->starLimits[i], 0.0f, 0.0f});
        glm::vec3 local = t->parent() ? t->parent()->InverseTransformPoint(onBar) : onBar;
        t->setLocalPosition({local.x, y + y * 0.05f, z});
    }
    FitStars(count);
}

void GameScreen::FitStars(size_t count) {
    // Limits close together (0.9 and 1.0 on a short bar) would put stars over each other: they all
    // shrink to the closest spacing, keeping a small gap and their proportions.
    constexpr float kGap = 1.1f;
    // With fewer than two stars to compare this stays at the maximum, so nothing shrinks.
    float closest = std::numeric_limits<float>::max();
    for (size_t i = 1; i < count; ++i)
        if (m_stars[i] && m_stars[i - 1])
            closest = std::min(closest, std::fabs(m_stars[i]->transform()->localPosition().x - m_stars[i - 1]->transform()->localPosition().x));
    for (size_t i = 0; i < count; ++i) {
        engine::RectTransform* rt = m_stars[i] ? m_stars[i]->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) continue;
        glm::vec2 size = rt->sizeDelta();
        // Skips stars that already fit, and those without a positive width, which would make the
        // division below meaningless.
        if (size.x <= 0.0f || size.x * kGap <= closest) continue;
        // A star 60 wide with a closest spacing of 44 needs 66, so it is scaled by 44/66 to 40,
        // which with the gap takes exactly 44. Height scales by the same factor.
        rt->setSizeDelta(size * (closest / (size.x * kGap)));
    }
}

float GameScreen::progressBarFill() const {
    engine::Image* bar = m_progressBar.get();
    return bar ? bar->fillAmount() : 0.0f;
}

// A call during a running animation only changes the target and speed. The coroutine reads both
// each frame and bends towards the new target, so two never drive the bar at once.
void GameScreen::LerpProgressBarFill(float targetFill, float speed) {
    // The bar shows 0..1: a target outside (a score below 0 or above the item count) stops at the end.
    m_progressBarTargetLerp = std::clamp(targetFill, 0.0f, 1.0f);
    m_progressBarLerpSpeed = speed;
    if (!m_progressBarLerp.IsRunning()) m_progressBarLerp = StartCoroutine(ProgressBarLerp());
}

// Each frame covers a fraction of the remaining distance, so the bar slows as it nears the target.
// At speed 5 and a 0.02 s frame the factor is 0.1: from 0 towards 0.75 the bar goes to 0.075, then
// 0.1425.
engine::Routine GameScreen::ProgressBarLerp() {
    for (;;) {
        engine::Image* bar = m_progressBar.get();
        if (!bar) {
            engine::Log::Error("GameScreen on \"{}\": no progress bar image", gameObject()->name());
            break;
        }
        // The fill is read from the image each time, so a value set directly in between becomes
        // the new starting point.
        float fill = bar->fillAmount();
        if (std::fabs(fill - m_progressBarTargetLerp) <= LERP_EPSILON) {
            bar->setFillAmount(m_progressBarTargetLerp);  // the final snap lights no star
            break;
        }
        // Capping the factor at 1 makes a long frame land on the target instead of overshooting
        // it.
        float factor = std::clamp(m_progressBarLerpSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
        bar->setFillAmount(fill + (m_progressBarTargetLerp - fill) * factor);
        UpdateStars(bar->fillAmount());
        co_await engine::NextFrame();
    }
    m_progressBarLerp = {};
}

// Leaves the stored target as it is, so an animation still running pulls the bar from here back
// towards that target.
void GameScreen::SetProgressBarFill(float fill) {
    if (engine::Image* bar = m_progressBar.get()) bar->setFillAmount(fill);
    UpdateStars(fill);
}

// Every star reached replays its clip on each call, but its event goes out once. With limits 0.5,
// 0.75 and 1.0, a first fill of 0.75 sends events 0 and 1 and sets m_starsLit to 2; a repeat sends
// none.
void GameScreen::UpdateStars(float fill) {
    LevelSettingsSO* settings = m_levelSettings.get();
    if (!settings) return;
    for (size_t i = 0; i < settings->starLimits.size(); ++i) {
        // Relies on ascending limits: the first one out of reach ends the search.
        if (settings->starLimits[i] - PIXEL_EPSILON > fill) break;
        if (i >= m_stars.size()) break;  // more limits than stars: only the stars that exist light
        // An empty star slot only skips the clip; the star still counts as lit and sends its
        // event.
        if (engine::Animator* star = m_stars[i].get()) star->Play("StarEarned");
        if (static_cast<int>(i) >= m_starsLit) {  // lit for the first time on this screen
            m_starsLit = static_cast<int>(i) + 1;
            FeedbackEvents::StarEarned.Send(static_cast<int>(i));
        }
    }
}
