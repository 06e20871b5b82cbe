#pragma once
// ToyConveyerBelt: the belt the player drives. While the touch is held, and for the level's
// minGateOpenTime seconds after it lifts, the belt speeds up towards its working velocity (the
// editor's m_moveSpeed) by at most m_rampUpSpeed per second; afterwards it slows to a stop by at
// most m_rampDownSpeed per second. It starts standing still.
//   { "type": "ToyConveyerBelt", "m_moveSpeed": [0, 0, 2.5], "m_rampUpSpeed": 6, "m_rampDownSpeed": 4 }
#include <glm/vec3.hpp>

#include "game/conveyor/conveyer_belt.h"
#include "game/level_settings.h"
#include "game/touch_input/touch_area_input.h"

class ToyConveyerBelt : public ConveyerBelt {
public:
    void Start() override;      // saves the working velocity, stops, listens to the touch source
    void Update() override;     // drive / stop (see the .cpp)
    void OnDestroy() override;  // stops listening

    bool openGates() const { return m_openGates; }            // driving
    float openGateTimer() const { return m_openGateTimer; }   // seconds since the last held frame
    bool mouseDown() const { return m_mouseDown; }            // touch held
    glm::vec3 savedMoveSpeed() const { return m_savedMoveSpeed; }  // working velocity
    float rampUpSpeed() const { return m_rampUpSpeed; }            // speed gained per second while driving
    float rampDownSpeed() const { return m_rampDownSpeed; }        // speed lost per second while stopping

    static void Reflect(engine::TypeBuilder<ToyConveyerBelt>& t);

private:
    void SetMouseDown();
    void SetMouseUp();
    float GateOpenTime() const;

    float m_rampUpSpeed = 0.0f;
    float m_rampDownSpeed = 0.0f;
    engine::Ref<LevelSettingsSO> m_levelSettings;
    glm::vec3 m_savedMoveSpeed{0.0f};
    float m_openGateTimer = 0.0f;
    bool m_openGates = false;
    bool m_mouseDown = false;
    engine::Ref<TouchAreaInput> m_touchAreaInput;
};
