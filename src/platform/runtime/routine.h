#pragma once
// Routines: C++20 coroutines owned by a behaviour, resumed once per frame after Update.
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   RoutineHandle blinking = StartCoroutine(Blink());   // StopCoroutine(blinking) ends it
#include <functional>
#include <memory>

#include "platform/runtime/detail/routine_promise.h"

namespace engine {

// What a routine can wait for: co_await one of these.
WaitAwaiter NextFrame();                                  // resumes next frame
WaitAwaiter WaitForSeconds(float seconds);                // game time (scaled)
WaitAwaiter WaitForSecondsRealtime(float seconds);        // unscaled time
WaitAwaiter WaitUntil(std::function<bool()> condition);   // tested once per frame
WaitAwaiter WaitWhile(std::function<bool()> condition);   // tested once per frame
// co_await Other(): runs another routine to its end, then goes on in the same frame.

// What a routine returns.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = RoutineFrame;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();                          // destroys a routine that was never started
    Handle Release();                    // hands the frame over to the scheduler
    bool valid() const { return static_cast<bool>(m_handle); }
    ChildRoutineAwaiter operator co_await() &&;  // co_await of another routine: runs it to its end

private:
    Handle m_handle;
};

// A started routine; empty when none. Stop it through its behaviour.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool IsRunning() const;              // started and neither finished nor stopped
    explicit operator bool() const { return static_cast<bool>(m_state); }
    const std::shared_ptr<RoutineState>& state() const { return m_state; }

private:
    std::shared_ptr<RoutineState> m_state;
};

}  // namespace engine
