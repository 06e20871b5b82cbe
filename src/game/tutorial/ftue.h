#pragma once
// FTUE: first-time hints of a level. On GameStarted with the game screen on top, the hint named by
// the level's FTUEName is switched on unless its record says it was seen; the first press on the
// touch area switches it off and records it in the engine's stored settings under level name + "_"
// + hint name (int 1).
// Content: {"type": "FTUE", "FTUEObjects": ["#FTUE_Base", "#FTUE_Gate"]}
#include <string>
#include <vector>

#include "core/base_behaviour.h"
#include "game/level_settings.h"
#include "game/touch_input/touch_area_input.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

class FTUE : public TBCore::BaseBehaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> FTUEObjects;  // the hint objects, found by name

    const std::string& currentFTUEName() const { return m_currentFTUEName; }  // the record's key, "" before a GameStarted
    int currentFTUEIndex() const { return m_currentFTUEIndex; }

    void Awake() override;      // listens to the touch source and to GameStarted
    void Update() override;     // while pressed: the hint off, the record stored
    void OnDestroy() override;  // stops listening
    static void Reflect(engine::TypeBuilder<FTUE>& t);

private:
    void CheckToEnableFTUE();   // GameStarted: the level's hint on, unless seen
    int GetFTUEIndex() const;   // the entry named FTUEName, else 0
    static bool GameScreenOnTop();  // the game screen is the top screen (or there are no screens)
    void SetMouseDown() { m_mouseDown = true; }
    void SetMouseUp() { m_mouseDown = false; }
    engine::SceneObject* HintAt(int index) const;  // null when out of range or gone

    engine::Ref<LevelSettingsSO> m_levelSettings;
    int m_currentFTUEIndex = 0;
    bool m_mouseDown = false;
    engine::Ref<TouchAreaInput> m_touchAreaInput;
    std::string m_currentFTUEName;
};
