#pragma once
// Routines: C++20 coroutines owned by a behaviour, resumed once per frame after Update.
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();                          // destroys a routine that was never started
    Handle Release();                    // hands the frame over to the scheduler
    bool valid() const { return static_cast<bool>(m_handle); }

    struct Awaiter;                      // co_await of another routine: runs it to its end
    Awaiter operator co_await() &&;

private:
    Handle m_handle;
};

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Condition, Child };

struct Routine::promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;               // game or real time
    long long frame = 0;                 // frame the wait began in
    std::function<bool()> condition;
    RoutineState* state = nullptr;       // scheduler entry
    std::coroutine_handle<> parent;      // routine awaiting this one
    bool finished = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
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

// ---- awaitables ----
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> condition;
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};

WaitAwaiter NextFrame();                                  // resumes next frame
WaitAwaiter WaitForSeconds(float seconds);                // game time (scaled)
WaitAwaiter WaitForSecondsRealtime(float seconds);        // unscaled time
WaitAwaiter WaitUntil(std::function<bool()> condition);   // tested once per frame
WaitAwaiter WaitWhile(std::function<bool()> condition);   // tested once per frame

struct Routine::Awaiter {
    Handle child;
    bool await_ready();
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const {}
};

// Scheduler entry (engine internal).
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineState* child = nullptr;
    bool running = false;   // inside resume()
    bool stopped = false;
    bool done = false;
};

}  // namespace engine
