#pragma once
// GameScreen: the in-play view. At its start it writes the score text ("0/12"), lays the star
// markers along the progress bar at the level's star limits, empties the bar and raises GameStarted.
// The bar then follows LerpProgressBarFill; stars play "StarEarned" as the bar passes their limits.
#include <vector>

#include "game/level_settings.h"
#include "platform/runtime/routine.h"
#include "platform/scene/ref.h"
#include "user_interface/screen.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
}

class GameScreen : public TBUserInterface::Screen {
public:
    static constexpr float LERP_EPSILON = 0.001f;   // the bar snaps to its target closer than this
    static constexpr float PIXEL_EPSILON = 0.005f;  // a star lights this much before its limit

    void Start() override;
    void LerpProgressBarFill(float targetFill, float speed);  // animate the bar towards targetFill (0..1)
    void SetProgressBarFill(float fill);                      // at once, lighting stars
    void UpdateScoreText();                                   // "<score>/<numItemsToSpawn>"
    void InitStarPositions();                                 // stars along the bar at the star limits (shrunk
                                                              // where neighbours would overlap)
    void UpdateStars(float fill);                             // "StarEarned" on every star reached by fill;
                                                              // FeedbackEvents::StarEarned once per star
    int starsLit() const { return m_starsLit; }               // stars lit so far on this screen

    float progressBarFill() const;                            // the bar's fill now (0 without a bar)
    float progressBarTarget() const { return m_progressBarTargetLerp; }
    bool progressBarMoving() const { return m_progressBarLerp.IsRunning(); }

    static void Reflect(engine::TypeBuilder<GameScreen>& t);

private:
    engine::Routine ProgressBarLerp();
    void FitStars(size_t count);  // stars closer than their width shrink to the closest spacing

    engine::Ref<engine::Text> m_scoreText;
    engine::Ref<engine::RectTransform> m_progressBarRect;
    engine::Ref<engine::Image> m_progressBar;
    std::vector<engine::Ref<engine::Animator>> m_stars;
    engine::Ref<LevelSettingsSO> m_levelSettings;
    engine::RoutineHandle m_progressBarLerp;
    float m_progressBarTargetLerp = 0.0f;
    float m_progressBarLerpSpeed = 0.0f;
    int m_starsLit = 0;
};
