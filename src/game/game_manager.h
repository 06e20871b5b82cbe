#pragma once
// GameManager: the game's central singleton. Holds the levels in play order, loads a level's
// diorama ("Dioramas/" + level name) with a fresh item container, places the main camera from the
// diorama's "Camera" child, keeps the score (items inside the box) and runs the level-end sequence.
// Gameplay code reaches it with GameManager::Instance().
#include <string>
#include <vector>

#include "core/singleton/mono_singleton.h"
#include "game/level_settings.h"
#include "game/touch_input/touch_area_input.h"
#include "platform/runtime/routine.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "user_interface/screen.h"

namespace engine {
class Canvas;
}

class GameManager : public TBCore::Utils::MonoSingleton<GameManager> {
public:
    static constexpr float PROGRESS_BAR_SPEED = 3.0f;  // speed given to the progress-bar animation
    static constexpr const char* CAMERA_IDLE = "CameraIdle";
    // The level-complete screen stays on top at least this long, whatever holds or releases it.
    static constexpr float LEVEL_COMPLETE_MIN_TIME = 1.5f;

    void LoadLevel(int lvl);                  // by index into the level list; raises GameStarted
    void LoadLevel(const std::string& lvl);   // by level name: diorama, item container, camera
    void LoadLevelByName(std::string lvl);    // the same, for designer-bound calls
    void IncrementScore();                    // an item entered the box
    void DecrementScore();                    // an item left the box
    void CompleteLevel();                     // every item dropped: starts the level-end sequence once
    void DestroyDropItems();                  // the item container and all items in it
    void LoadNextLevel();                     // the following level (after the last: the first)
    void ReloadLevel();                       // the current level again
    void ResetCamera();                       // main camera's animator back to "CameraIdle", then off
    void SetLevelCompletePlaying() { m_playingLevelComplete = true; }   // holds the level-complete screen up
    void SetLevelCompleteFinished() { m_playingLevelComplete = false; } // releases it

    engine::Canvas* GetCanvas() const;                      // root canvas of the screens
    TouchAreaInput* GetTouchAreaInput() const { return touchArea.get(); }
    LevelSettingsSO* GetLevelSettings() const { return m_currentLevelSettings.get(); }
    int GetCurrentLevelsMinScore() const;                   // 0 without a level
    // score < the level's minScore; from the pass / fail decision of a level end until the
    // next load, the result decided then (taps during the outro cannot change it).
    bool CheckIfLevelFailed() const;

    int score() const { return m_score; }                   // items inside the box
    bool gameOver() const { return m_gameOver; }            // from the level's end until the sequence finishes
    int levelCounter() const { return m_levelCounter; }     // index of the current level
    bool playingOutro() const { return m_playingOutro; }    // the level-end sequence runs
    bool playingLevelComplete() const { return m_playingLevelComplete; }
    engine::SceneObject* currentLevelObject() const { return m_currentLevelObj.get(); }
    const std::vector<engine::Ref<LevelSettingsSO>>& levels() const { return m_levels; }

    engine::Ref<engine::Transform> dropItemsParent;         // this level's item container (spawners parent items here)

    static void Reflect(engine::TypeBuilder<GameManager>& t);

protected:
    void Init() override;  // root canvas to the screen stack, start screen, first level

private:
    bool LoadLevelNamed(const std::string& lvl);  // false when the diorama could not be made
    engine::Routine DelayedLevelComplete();
    float PlayCameraLvlCompleteAnim();
    float PlayLvlOutroAnim();
    int GetLevelNum(const std::string& lvlName) const;
    void ScoreChanged(int change);  // FeedbackEvents::ScoreChanged, then the game screen's bar
    bool LevelCompleteShown() const;  // the level-complete screen of this level end is the top screen

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::Transform> m_dropItemsParent;       // template container, copied per level
    float m_nextLevelDelay = 1.0f;
    engine::Ref<TouchAreaInput> touchArea;
    std::vector<engine::Ref<LevelSettingsSO>> m_levels;
    engine::Ref<engine::SceneObject> m_currentLevelObj;
    engine::Ref<LevelSettingsSO> m_currentLevelSettings;
    int m_levelCounter = 0;
    bool m_playingOutro = false;
    bool m_playingLevelComplete = false;
    engine::Ref<TBUserInterface::Screen> m_levelCompleteScreen;  // shown by the level-end sequence
    int m_score = 0;
    bool m_gameOver = false;
    enum class Result { NONE, PASSED, FAILED };
    Result m_decidedResult = Result::NONE;                  // set at the decision, cleared by a load
};
