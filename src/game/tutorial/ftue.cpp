#include "game/tutorial/ftue.h"

#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "game/screens/game_screen.h"
#include "user_interface/screen_manager.h"
#include "platform/storage/stored_settings.h"

ENGINE_REGISTER_TYPE(FTUE, "FTUE");

void FTUE::Reflect(engine::TypeBuilder<FTUE>& t) { t.Base<TBCore::BaseBehaviour>().Field("FTUEObjects", &FTUE::FTUEObjects); }

// Listening starts when the hint holder wakes: a level's diorama is made just before its load raises
// GameStarted, so a holder that waited for its first frame would miss that event.
void FTUE::Awake() {
    if (GameManager* manager = GameManager::Instance()) m_touchAreaInput = manager->GetTouchAreaInput();
    if (TouchAreaInput* input = m_touchAreaInput.get()) {
        input->MouseDownEvents.Add({this, &FTUE::SetMouseDown});
        input->MouseUpEvents.Add({this, &FTUE::SetMouseUp});
    }
    GameplayEvents::GameStarted.Add({this, &FTUE::CheckToEnableFTUE});
}

void FTUE::OnDestroy() {
    if (TouchAreaInput* input = m_touchAreaInput.get()) {
        input->MouseDownEvents.Remove({this, &FTUE::SetMouseDown});
        input->MouseUpEvents.Remove({this, &FTUE::SetMouseUp});
    }
    GameplayEvents::GameStarted.Remove({this, &FTUE::CheckToEnableFTUE});
}

engine::SceneObject* FTUE::HintAt(int index) const {
    if (index < 0 || index >= static_cast<int>(FTUEObjects.size())) return nullptr;
    return FTUEObjects[index].get();
}

bool FTUE::GameScreenOnTop() {
    if (!TBUserInterface::ScreenManager::HasInstance()) return true;  // no screens: nothing to wait for
    TBUserInterface::Screen* top = TBUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    return !top || dynamic_cast<GameScreen*>(top) != nullptr;
}

int FTUE::GetFTUEIndex() const {
    const LevelSettingsSO* settings = m_levelSettings.get();
    if (!settings) return 0;
    for (int i = 0; i < static_cast<int>(FTUEObjects.size()); ++i)
        if (const engine::SceneObject* hint = FTUEObjects[i].get(); hint && hint->name() == settings->FTUEName) return i;
    return 0;
}

void FTUE::CheckToEnableFTUE() {
    GameManager* manager = GameManager::Instance();
    m_levelSettings = manager ? manager->GetLevelSettings() : nullptr;
    const LevelSettingsSO* settings = m_levelSettings.get();
    if (!settings) return;
    m_currentFTUEName = settings->levelName() + "_" + settings->FTUEName;
    if (engine::StoredSettings::GetInt(m_currentFTUEName, 0) != 0) return;
    // The hint comes with the game screen: a level loaded under another screen (the transition's
    // cover, the start screen) shows it when its game screen starts and raises GameStarted again.
    if (!GameScreenOnTop()) return;
    m_currentFTUEIndex = GetFTUEIndex();
    if (engine::SceneObject* hint = HintAt(m_currentFTUEIndex)) hint->SetActive(true);
}

void FTUE::Update() {
    if (!m_mouseDown) return;
    if (engine::SceneObject* hint = HintAt(m_currentFTUEIndex)) hint->SetActive(false);
    if (m_currentFTUEName.empty()) return;  // no level seen yet: nothing to record
    if (engine::StoredSettings::GetInt(m_currentFTUEName, 0) == 1) return;  // already recorded
    engine::StoredSettings::SetInt(m_currentFTUEName, 1);
    // Written out at once, so a program that is killed rather than quit still remembers the hint.
    engine::StoredSettings::Save();
}
