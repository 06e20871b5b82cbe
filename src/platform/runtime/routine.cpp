/*
 * Connects coroutine frames to the scheduler. A Routine owns its frame until Release gives it up,
 * and each co_await of a wait stores in the promise what ResumeReady later tests. Awaiting another
 * Routine registers the child as a scheduler entry of its own and switches to it at once; the
 * child's final suspension then hands control straight back to the parent.
 */
#include "platform/runtime/routine.h"

#include <exception>

#include "platform/runtime/detail/routine_scheduler.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // A frame still held here was not released to the scheduler, so this object must destroy
        // it before taking the other one.
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

Routine::Handle Routine::Release() {
    Handle h = m_handle;
    m_handle = nullptr;
    return h;
}

Routine RoutinePromise::get_return_object() { return Routine(RoutineFrame::from_promise(*this)); }

// The frame is not destroyed here: done only lets ReleaseFinished do so later. Without a parent,
// the no-op coroutine returns control to whoever resumed the routine.
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineFrame h) noexcept {
    RoutinePromise& p = h.promise();
    p.finished = true;
    if (p.state) p.state->done = true;
    if (p.parent) {
        std::coroutine_handle<> parent = p.parent;
        p.parent = nullptr;
        return parent;  // the awaiting routine goes on in this same frame
    }
    return std::noop_coroutine();
}

// The exception ends here and the routine still reaches its final suspension, so a waiting parent
// goes on as after a normal end.
void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

bool RoutineHandle::IsRunning() const { return m_state && !m_state->done && !m_state->stopped; }

bool WaitAwaiter::await_ready() const { return false; }

void WaitAwaiter::await_suspend(RoutineFrame h) {
    auto& p = h.promise();
    p.wait = kind;
    // ResumeReady needs a later frame than this one, so WaitForSeconds(0) begun in frame 10
    // resumes in frame 11 at the earliest.
    p.frame = Time::frameCount();
    p.condition = condition;
    if (kind == WaitKind::Seconds) p.resumeAt = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::RealSeconds) p.resumeAt = static_cast<double>(Time::unscaledTime()) + seconds;
}

WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
WaitAwaiter WaitForSecondsRealtime(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) { return {WaitKind::Condition, 0.0, std::move(condition)}; }
WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::Condition, 0.0, [c = std::move(condition)] { return !c(); }};
}

ChildRoutineAwaiter Routine::operator co_await() && { return ChildRoutineAwaiter{Release()}; }

// An empty Routine has no frame to run, so the parent goes on without suspending.
bool ChildRoutineAwaiter::await_ready() { return !child; }

std::coroutine_handle<> ChildRoutineAwaiter::await_suspend(RoutineFrame parent) {
    // The child runs at once (symmetric transfer) up to its first wait; when it ends, the
    // parent goes on from its final suspension, in the same frame.
    auto& pp = parent.promise();
    // ResumeReady treats this kind as not ready; the child's FinalAwaiter is what resumes the
    // parent.
    pp.wait = WaitKind::Child;
    child.promise().parent = parent;
    Behaviour* owner = pp.state ? pp.state->owner : nullptr;
    auto childState = RoutineScheduler::Current().Register(owner, child);
    // Lets a Stop of the parent reach the routine it is waiting for.
    if (pp.state) pp.state->child = childState.get();
    RoutineFrame c = child;
    child = nullptr;  // the scheduler owns it now
    return c;
}

}  // namespace engine
