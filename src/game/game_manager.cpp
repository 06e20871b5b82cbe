#include "game/game_manager.h"

#include <algorithm>

#include "game/feedback_events.h"
#include "game/gameplay_events.h"
#include "game/screens/game_screen.h"
#include "game/screens/game_screen_manager.h"
#include "platform/animation/animator.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/ui/canvas.h"
#include "user_interface/screen_manager.h"

using ScreenID = GameScreenManager::ScreenID;

ENGINE_REGISTER_TYPE(GameManager, "GameManager");

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_canvas", &GameManager::m_canvas)
        .Field("m_dropItemsParent", &GameManager::m_dropItemsParent)
        .Field("m_nextLevelDelay", &GameManager::m_nextLevelDelay, engine::FieldRange::Duration())
        .Field("touchArea", &GameManager::touchArea)
        .Field("m_levels", &GameManager::m_levels)
        .Method("LoadLevel", static_cast<void (GameManager::*)(int)>(&GameManager::LoadLevel))
        .Method("LoadLevelByName", &GameManager::LoadLevelByName)
        .Method("LoadNextLevel", &GameManager::LoadNextLevel)
        .Method("ReloadLevel", &GameManager::ReloadLevel)
        .Method("ResetCamera", &GameManager::ResetCamera)
        .Method("CompleteLevel", &GameManager::CompleteLevel)
        .Method("SetLevelCompletePlaying", &GameManager::SetLevelCompletePlaying)
        .Method("SetLevelCompleteFinished", &GameManager::SetLevelCompleteFinished);
}

void GameManager::Init() {
    // The screen manager gets its canvas before the first screen is pushed; level 0 then loads
    // while the start screen is up.
    if (TBUserInterface::ScreenManager* screens = TBUserInterface::ScreenManager::Instance()) screens->SetRootCanvas(m_canvas.get());
    GameScreenManager::PushScreen(ScreenID::START_SCREEN, false);
    LoadLevel(0);
}

engine::Canvas* GameManager::GetCanvas() const { return m_canvas.get(); }

// ---- loading ----

void GameManager::LoadLevel(int lvl) {
    // Stored before the checks, so that after a level that fails to load, LoadNextLevel moves on
    // to the one after it and does not try the same one again.
    m_levelCounter = lvl;
    if (lvl < 0 || lvl >= static_cast<int>(m_levels.size())) {
        engine::Log::Error("GameManager: no level {} (the level list holds {})", lvl, m_levels.size());
        return;
    }
    LevelSettingsSO* settings = m_levels[lvl].get();
    if (!settings || !settings->levelPrefab) {
        engine::Log::Error("GameManager: level {} has no settings or no level template", lvl);
        return;
    }
    if (!LoadLevelNamed(settings->levelName())) return;
    // Sent only after a successful load, so listeners find the new level and its settings in
    // place.
    GameplayEvents::SendGameStartedEvent();
}

void GameManager::LoadLevel(const std::string& lvl) { LoadLevelNamed(lvl); }

void GameManager::LoadLevelByName(std::string lvl) { LoadLevelNamed(lvl); }

// Clears the old level first, so a false result leaves no level loaded. Unlike a numbered load,
// calling this by name leaves m_levelCounter alone and sends no start event; a later LoadNextLevel
// continues from the last numbered load.
bool GameManager::LoadLevelNamed(const std::string& lvl) {
    if (engine::SceneObject* old = m_currentLevelObj.get()) engine::Destroy(old);
    m_currentLevelObj = nullptr;
    DestroyDropItems();
    m_score = 0;
    // Until a new result is decided, CheckIfLevelFailed goes by the running score again.
    m_decidedResult = Result::NONE;
    if (m_levels.empty()) {
        engine::Log::Error("GameManager: the level list is empty; cannot load \"{}\"", lvl);
        return false;
    }
    // The empty-list check above must come first, because GetLevelNum answers 0 for an unknown
    // name and index 0 has to exist. An unknown name thus gets the first level's settings together
    // with its own diorama.
    m_currentLevelSettings = m_levels[GetLevelNum(lvl)];

    // A fresh item container. A container template from the resource folder never runs, so a copy
    // of it stays in the scene; a container placed in the scene gets its copies as children.
    if (engine::Transform* container = m_dropItemsParent.get()) {
        bool liveParent = !container->gameObject()->isTemplate();
        engine::SceneObject* copy = engine::Instantiate(container->gameObject(), liveParent ? container : nullptr);
        dropItemsParent = copy->transform();
    } else {
        engine::Log::Error("GameManager on \"{}\": no drop items container template; using an empty one", gameObject()->name());
        dropItemsParent = engine::SceneObject::Create("DropItemsContainer")->transform();
    }

    std::string problem;
    engine::SceneObject* level = engine::Resources::Load("Dioramas/" + lvl, &problem);
    if (!level) {
        engine::Log::Error("GameManager: cannot load level \"{}\": {}", lvl, problem);
        return false;
    }
    m_currentLevelObj = engine::Instantiate(level);

    engine::SceneObject* cameraPose = nullptr;
    // Only direct children of the level are searched, and the first match is used.
    for (const auto& child : m_currentLevelObj->children())
        if (child->name() == "Camera") { cameraPose = child.get(); break; }
    if (!cameraPose) {
        engine::Log::Error("Failed to find Camera gameobject inside level: {}", lvl);
        // A missing camera pose does not fail the load: the level stays, the camera keeps its
        // place, and a numbered load still sends the start event.
        return true;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("GameManager: no main camera to place for level \"{}\"", lvl);
        return true;
    }
    engine::Transform* from = cameraPose->transform();
    // The pose is copied once and the camera is not attached to the level, so it survives when the
    // level is destroyed.
    camera->transform()->SetPositionAndRotation(from->position(), from->rotation());
    camera->transform()->setLocalScale(from->localScale());
    return true;
}

// dropItemsParent is the live copy made for the current level; m_dropItemsParent is its source and
// must stay intact for the next load.
void GameManager::DestroyDropItems() {
    if (engine::Transform* container = dropItemsParent.get()) engine::Destroy(container->gameObject());
    dropItemsParent = nullptr;
}

// The first match wins, so two entries sharing a level name both resolve to the earlier one's
// settings.
int GameManager::GetLevelNum(const std::string& lvlName) const {
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i] && m_levels[i]->levelName() == lvlName) return static_cast<int>(i);
    return 0;
}

void GameManager::LoadNextLevel() {
    // Destroyed here as well, because LoadLevel returns before its own cleanup when the number or
    // the settings are unusable.
    if (engine::SceneObject* old = m_currentLevelObj.get()) engine::Destroy(old);
    m_levelCounter++;
    // After the last level play starts over: with three levels, counter 2 becomes 3 and wraps to
    // 0.
    if (m_levelCounter >= static_cast<int>(m_levels.size())) m_levelCounter = 0;
    ResetCamera();
    LoadLevel(m_levelCounter);
}

void GameManager::ReloadLevel() {
    if (engine::SceneObject* old = m_currentLevelObj.get()) engine::Destroy(old);
    ResetCamera();
    LoadLevel(m_levelCounter);
}

// ---- score ----

int GameManager::GetCurrentLevelsMinScore() const {
    LevelSettingsSO* settings = m_currentLevelSettings.get();
    return settings ? settings->minScore : 0;
}

bool GameManager::CheckIfLevelFailed() const {
    // Items can still move in and out of boxes after the decision, so the stored result takes
    // precedence. With a minimum of 5, a level passed at 5 still counts as passed if the score
    // then falls to 4.
    if (m_decidedResult != Result::NONE) return m_decidedResult == Result::FAILED;
    return m_score < GetCurrentLevelsMinScore();
}

void GameManager::IncrementScore() {
    m_score++;
    ScoreChanged(+1);
}

void GameManager::DecrementScore() {
    m_score--;
    ScoreChanged(-1);
}

void GameManager::ScoreChanged(int change) {
    // Sent before the early returns, so listeners hear of the change even with no canvas, settings
    // or game screen.
    FeedbackEvents::ScoreChanged.Send(m_score, change);
    engine::Canvas* canvas = m_canvas.get();
    LevelSettingsSO* settings = m_currentLevelSettings.get();
    if (!canvas || !settings) return;
    GameScreen* screen = canvas->GetComponentInChildren<GameScreen>();  // the active one
    if (!screen) return;
    // A level of no items would divide by zero; its bar stays empty.
    float fraction = settings->numItemsToSpawn > 0 ? static_cast<float>(m_score) / static_cast<float>(settings->numItemsToSpawn) : 0.0f;
    // With 3 of 12 items landed the bar moves to 0.25; it moves back when an item falls out.
    screen->LerpProgressBarFill(fraction, PROGRESS_BAR_SPEED);
}

// ---- level end ----

void GameManager::CompleteLevel() {
    // The counter can ask again with each later item, so requests are dropped while an end
    // sequence runs or when no level is loaded.
    if (!m_currentLevelObj || m_playingOutro) return;
    StartCoroutine(DelayedLevelComplete());
}

engine::Routine GameManager::DelayedLevelComplete() {
    m_playingOutro = true;
    m_gameOver = true;
    GameplayEvents::SendGameOverEvent();
    co_await engine::WaitForSeconds(m_nextLevelDelay);

    // Read after the delay, so items that land or fall out during m_nextLevelDelay still affect
    // the result.
    const bool failed = m_score < GetCurrentLevelsMinScore();
    m_decidedResult = failed ? Result::FAILED : Result::PASSED;  // what the transition acts on
    FeedbackEvents::LevelEnded.Send(!failed);
    if (failed) {
        GameScreenManager::ReplaceScreen(ScreenID::TRANSITION_SCREEN, false);
        // m_playingOutro stays set for this extra second, so late items cannot start another end
        // sequence as the transition begins.
        co_await engine::WaitForSeconds(1.0f);
    } else {
        float cameraLength = PlayCameraLvlCompleteAnim();
        float outroLength = PlayLvlOutroAnim();
        // Both animations were started together, so the longer one sets the wait: 2 s and 3.5 s
        // give 3.5 s. One that cannot play reports 0 and adds nothing.
        co_await engine::WaitForSeconds(std::max(cameraLength, outroLength));

        m_levelCompleteScreen = GameScreenManager::ReplaceScreen(ScreenID::LEVEL_COMPLETE, false);
        // Up long enough to be seen, even in a level whose outro let go before the screen came up;
        // the screen's own button still moves on at once.
        const double shownAt = engine::Time::timeAsDouble();
        // Ends at once when the screen is no longer the current one; otherwise both the minimum
        // time must be over and m_playingLevelComplete must be false.
        co_await engine::WaitUntil([this, shownAt] {
            if (!LevelCompleteShown()) return true;
            return engine::Time::timeAsDouble() - shownAt >= LEVEL_COMPLETE_MIN_TIME && !m_playingLevelComplete;
        });
        // The screen's own button may have moved on first (an outro that never finishes): then the
        // transition is already up and is not replaced a second time.
        if (LevelCompleteShown() || !m_levelCompleteScreen.IsAssigned()) GameScreenManager::ReplaceScreen(ScreenID::TRANSITION_SCREEN, false);
        m_levelCompleteScreen.Reset();
        co_await engine::WaitForSeconds(1.0f);
    }
    m_playingOutro = false;
    m_gameOver = false;
}

// False as well when the screen or the screen manager is gone, which lets the wait above finish.
bool GameManager::LevelCompleteShown() const {
    TBUserInterface::Screen* shown = m_levelCompleteScreen.get();
    TBUserInterface::ScreenManager* screens = TBUserInterface::ScreenManager::Instance();
    return shown && screens && screens->GetCurrentScreen() == shown;
}

namespace {

// Length of the last clip of that name among the animator's clips; 0 when none.
float ClipLength(engine::Animator* animator, const std::string& name) {
    engine::AnimatorController* controller = animator->runtimeAnimatorController();
    if (!controller) return 0.0f;
    float length = 0.0f;
    for (engine::AnimationClip* clip : controller->animationClips())
        if (clip && clip->name() == name) length = clip->length();
    return length;
}

engine::Animator* MainCameraAnimator() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

float GameManager::PlayCameraLvlCompleteAnim() {
    engine::Animator* animator = MainCameraAnimator();
    LevelSettingsSO* settings = m_currentLevelSettings.get();
    if (!animator || !settings || settings->gameoverCameraAnimName.empty()) return 0.0f;
    // ResetCamera leaves this animator disabled, so it has to be switched on before the clip can
    // move the camera.
    animator->setEnabled(true);
    animator->Play(settings->gameoverCameraAnimName);
    return ClipLength(animator, settings->gameoverCameraAnimName);
}

float GameManager::PlayLvlOutroAnim() {
    LevelSettingsSO* settings = m_currentLevelSettings.get();
    // Looked up by name through the scene, not among the level's children as the camera pose is.
    engine::SceneObject* outro = engine::SceneObject::Find("Outro");
    engine::Animator* animator = outro ? outro->GetComponent<engine::Animator>() : nullptr;
    if (!animator || !settings || settings->gameoverOutroAnimName.empty()) return 0.0f;
    animator->Play(settings->gameoverOutroAnimName);
    return ClipLength(animator, settings->gameoverOutroAnimName);
}

void GameManager::ResetCamera() {
    engine::Animator* animator = MainCameraAnimator();
    if (!animator) return;
    animator->Play(CAMERA_IDLE);
    // An animator left running could write over the pose that the next load copies onto the
    // camera, so LoadNextLevel and ReloadLevel call this before loading.
    animator->setEnabled(false);
}
