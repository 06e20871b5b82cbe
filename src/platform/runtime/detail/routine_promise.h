#pragma once
// The coroutine plumbing behind Routine: its promise, the waits and the await of a child routine.
#include <coroutine>
#include <cstddef>
#include <functional>

#include "platform/runtime/pooled_object.h"

namespace engine {

class Routine;
struct RoutinePromise;
struct RoutineState;  // the scheduler's entry (detail/routine_scheduler.h)
using RoutineFrame = std::coroutine_handle<RoutinePromise>;

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Condition, Child };

// Routine frames come and go with every routine started: recycled blocks (PooledObject).
struct RoutinePromise : PooledObject {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;               // game or real time
    long long frame = 0;                 // frame the wait began in
    std::function<bool()> condition;
    RoutineState* state = nullptr;       // scheduler entry
    std::coroutine_handle<> parent;      // routine awaiting this one
    bool finished = false;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineFrame h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// co_await NextFrame(), WaitForSeconds(...) and the other waits.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> condition;
    bool await_ready() const;
    void await_suspend(RoutineFrame h);
    void await_resume() const {}
};

// co_await of another routine: the child runs at once, the parent goes on when it ends.
struct ChildRoutineAwaiter {
    RoutineFrame child;
    bool await_ready();
    std::coroutine_handle<> await_suspend(RoutineFrame parent);
    void await_resume() const {}
};

}  // namespace engine
