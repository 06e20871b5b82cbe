#include "game/conveyor/toy_conveyer_belt.h"

#include "game/conveyor/move_towards.h"
#include "game/game_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

ENGINE_REGISTER_TYPE(ToyConveyerBelt, "ToyConveyerBelt");

void ToyConveyerBelt::Reflect(engine::TypeBuilder<ToyConveyerBelt>& t) {
    t.Base<ConveyerBelt>()
        .Field("m_rampUpSpeed", &ToyConveyerBelt::m_rampUpSpeed, engine::FieldRange::Rate())
        .Field("m_rampDownSpeed", &ToyConveyerBelt::m_rampDownSpeed, engine::FieldRange::Rate());
}

void ToyConveyerBelt::Start() {
    GameManager* manager = GameManager::Instance();
    if (manager) {
        m_levelSettings = manager->GetLevelSettings();
        m_touchAreaInput = manager->GetTouchAreaInput();
    }
    m_savedMoveSpeed = m_moveSpeed;
    m_moveSpeed = glm::vec3(0.0f);
    if (!m_levelSettings) engine::Log::Error("ToyConveyerBelt on {}: no level settings, the belt stops as soon as the touch lifts", name());
    if (TouchAreaInput* input = m_touchAreaInput.get()) {
        input->MouseDownEvents.Add({this, &ToyConveyerBelt::SetMouseDown});
        input->MouseUpEvents.Add({this, &ToyConveyerBelt::SetMouseUp});
    } else {
        engine::Log::Error("ToyConveyerBelt on {}: no touch input source, the belt never drives", name());
    }
}

void ToyConveyerBelt::OnDestroy() {
    if (TouchAreaInput* input = m_touchAreaInput.get()) {
        input->MouseDownEvents.Remove({this, &ToyConveyerBelt::SetMouseDown});
        input->MouseUpEvents.Remove({this, &ToyConveyerBelt::SetMouseUp});
    }
}

// A press also opens the gates at once, so that a press and release that both arrive between
// two frames still drive the belt for the gate time.
void ToyConveyerBelt::SetMouseDown() {
    m_mouseDown = true;
    m_openGates = true;
    m_openGateTimer = 0.0f;
}

void ToyConveyerBelt::SetMouseUp() { m_mouseDown = false; }

float ToyConveyerBelt::GateOpenTime() const {
    const LevelSettingsSO* settings = m_levelSettings.get();
    return settings ? settings->minGateOpenTime : 0.0f;
}

// Held: drive with the timer at 0. Released and not driving: slow down. Released while driving:
// keep driving until the timer passes the gate time (strictly), then stop driving.
void ToyConveyerBelt::Update() {
    float dt = engine::Time::deltaTime();
    if (m_mouseDown) {
        m_openGates = true;
        m_openGateTimer = 0.0f;
    } else if (!m_openGates) {
        m_moveSpeed = MoveTowards(m_moveSpeed, glm::vec3(0.0f), m_rampDownSpeed * dt);
        UpdateCogs();
        return;
    }
    m_openGateTimer += dt;
    m_moveSpeed = MoveTowards(m_moveSpeed, m_savedMoveSpeed, m_rampUpSpeed * dt);
    if (m_openGateTimer > GateOpenTime()) m_openGates = false;
    UpdateCogs();
}
