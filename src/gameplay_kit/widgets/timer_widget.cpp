/*
 * Runs a clock up or down, shows it as text and fires designer events at given seconds. Update
 * does all the work per frame: it moves m_timer, ends a finished count-down, writes the text and
 * then checks the pending actions. The other methods only set the state that the next Update
 * reads.
 */
#include "gameplay_kit/widgets/timer_widget.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/runtime/time.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(TBGameplay::TimerWidget::TimeAction, "TimerWidget.TimeAction");
ENGINE_REGISTER_TYPE(TBGameplay::TimerWidget, "TimerWidget");

namespace TBGameplay {

void TimerWidget::TimeAction::Reflect(engine::TypeBuilder<TimeAction>& t) {
    t.Field("time", &TimeAction::time).Field("action", &TimeAction::action);
}

void TimerWidget::Reflect(engine::TypeBuilder<TimerWidget>& t) {
    engine::RegisterEnumNames(typeid(Format), {{"MINUTES_SECONDS", 0}, {"SECONDS", 1}, {"SECONDS_PLUS_1", 2}});
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_display", &TimerWidget::m_display)
        .Field("m_displayFormat", &TimerWidget::m_displayFormat)
        .Field("m_timeActions", &TimerWidget::m_timeActions)
        .Method("StartTimer", &TimerWidget::StartTimer)
        .Method("StartCountDown", &TimerWidget::StartCountDownFrom)
        .Method("PauseTimer", &TimerWidget::PauseTimer)
        .Method("ResumeTimer", &TimerWidget::ResumeTimer)
        .Method("Reset", &TimerWidget::Reset)
        .Method("AddTime", &TimerWidget::AddTime);
}

void TimerWidget::Awake() {
    // Update looks only at the front entry, so the largest time must come first. The stable sort
    // keeps actions with equal times in their given order.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(), [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

void TimerWidget::StartTimer() {
    m_timer = 0;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> callback) {
    m_time = m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

void TimerWidget::Reset() { m_timer = m_countDown ? m_time : 0; }

std::string TimerWidget::FormatTime(float clock, Format format) {
    const double whole = std::floor(static_cast<double>(clock));
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined; infinity and NaN count as 0.
    const long long s = std::isfinite(whole) ? static_cast<long long>(std::clamp(whole, -1e15, 1e15)) : 0;
    switch (format) {
        case Format::SECONDS: return fmt::format("{}", s);
        case Format::SECONDS_PLUS_1: return fmt::format("{}", s + 1);
        case Format::MINUTES_SECONDS:
        default: {
            // Floor rather than integer division keeps the seconds positive: -5 gives minute -1
            // and second 55, and 75.9 gives "01:15".
            const long long minutes = static_cast<long long>(std::floor(static_cast<double>(s) / 60.0));
            const long long seconds = s - minutes * 60;  // 0..59, also below zero
            return fmt::format("{:02}:{:02}", minutes, seconds);
        }
    }
}

void TimerWidget::Update() {
    // A paused clock also leaves its text alone, so Reset or AddTime shows only once it runs
    // again.
    if (!m_running) return;
    if (m_countDown) {
        m_timer -= engine::Time::deltaTime();
        if (m_timer <= 0) {
            // The overshoot is cut and the timer stopped before the callback, which therefore
            // finds a clock at 0.
            m_timer = 0;
            m_running = false;
            if (m_countDownFinishedCallback) m_countDownFinishedCallback();  // may start the timer again
        }
    } else {
        m_timer += engine::Time::deltaTime();
    }
    const int s = static_cast<int>(std::clamp(std::floor(static_cast<double>(m_timer)), -2e9, 2e9));
    if (engine::Text* display = m_display.get()) display->setText(FormatTime(m_timer, m_displayFormat));
    if (!m_timeActions.empty() && s != m_lastSecond) {
        // If a long frame jumps from 12 to 4 with actions at 10 and 5, the first fires at 4 and
        // the second at 3.
        if (s <= m_timeActions.front().time) {
            s_actionTime = s;
            // The action leaves the list before it is invoked, so it cannot fire twice and its
            // handler may change the list.
            TimeAction fired = std::move(m_timeActions.front());
            m_timeActions.erase(m_timeActions.begin());
            fired.action.Invoke();
        }
    }
    m_lastSecond = s;
}

}  // namespace TBGameplay
