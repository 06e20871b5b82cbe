#pragma once
// TimerWidget: a clock counting up or down while running, shown in a UI text in one of three formats.
// A count-down stops at zero and calls its callback; time actions (designer-bound events at whole
// seconds, meant for count-downs) fire once each, largest time first, one per change of whole second.
//   { "type": "TimerWidget", "m_display": "#clock", "m_displayFormat": "SECONDS_PLUS_1",
//     "m_timeActions": [{ "time": 10, "action": [{ "target": "#hint", "method": "SceneObject.SetActive", "arg": true }] }] }
#include <functional>
#include <string>
#include <vector>

#include "core/base_behaviour.h"
#include "platform/content/designer_event.h"
#include "platform/scene/ref.h"

namespace engine {
class Text;
}

namespace TBGameplay {

class TimerWidget : public TBCore::BaseBehaviour {
public:
    enum class Format { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };

    struct TimeAction {
        int time = 0;                  // whole seconds
        engine::DesignerEvent action;
        static void Reflect(engine::TypeBuilder<TimeAction>& t);
    };

    void Awake() override;
    void Update() override;

    void StartTimer();                                                          // clock 0, running, counting up
    void StartCountDown(float seconds, std::function<void()> callback = nullptr);  // from seconds down to zero
    void PauseTimer() { m_running = false; }
    void ResumeTimer() { m_running = true; }
    void Reset();                                  // clock back to its start; running and mode unchanged
    void AddTime(float seconds) { m_timer += seconds; }  // negative shortens a count-down
    void SetDisplay(engine::Text* display) { m_display = display; }
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }
    static int ActionTime() { return s_actionTime; }  // the whole second at which the last time action fired

    static std::string FormatTime(float clock, Format format);  // the text shown for a clock value
    std::vector<TimeAction>& timeActions() { return m_timeActions; }
    void setDisplayFormat(Format f) { m_displayFormat = f; }

    static void Reflect(engine::TypeBuilder<TimerWidget>& t);

private:
    void StartCountDownFrom(float seconds) { StartCountDown(seconds); }  // bindable form, no callback

    engine::Ref<engine::Text> m_display;   // optional
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;  // pending, consumed as they fire
    float m_timer = 0;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0;                      // start value of the last count-down
    int m_lastSecond = -1;
    std::function<void()> m_countDownFinishedCallback;
    static inline int s_actionTime = 0;
};

}  // namespace TBGameplay
