/*
 * Keeps one shared state for each started or awaited routine and resumes those whose wait is over.
 * Stop only sets flags; the frames are destroyed later by ReleaseFinished or Clear. The running
 * flag covers a resume made by Start or ResumeReady, so a routine that stops itself is not
 * destroyed while that call is still inside it.
 */
#include "platform/runtime/detail/routine_scheduler.h"

#include "platform/runtime/engine_hub.h"
#include "platform/runtime/pool_allocator.h"
#include "platform/runtime/time.h"

namespace engine {

RoutineScheduler& RoutineScheduler::Current() { return EngineHub::Current().routines(); }

std::shared_ptr<RoutineState> RoutineScheduler::Register(Behaviour* owner, Routine::Handle handle) {
    auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    state->handle = handle;
    state->owner = owner;
    handle.promise().state = state.get();
    m_routines.push_back(state);
    return state;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = Register(owner, h);
    state->running = true;
    h.resume();  // up to the first wait
    state->running = false;
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(RoutineState* state) {
    if (!state || state->done || state->stopped) return;
    state->stopped = true;
    // Follows the chain of awaited routines, so stopping the outermost one stops the one that is
    // really waiting.
    if (state->child) Stop(state->child);
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    for (auto& s : m_routines)
        if (s->owner == owner) Stop(s.get());
}

void RoutineScheduler::ResumeReady() {
    const long long frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double realNow = Time::unscaledTime();
    // Routines registered during this pass wait for the next one; the second bound in the loop
    // covers a list that shrinks during a resume.
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n && i < m_routines.size(); ++i) {
        // This copy keeps the state alive even if the resumed code empties the list.
        std::shared_ptr<RoutineState> s = m_routines[i];
        if (s->done || s->stopped || s->running || !s->handle) continue;
        auto& p = s->handle.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None: ready = true; break;
            case WaitKind::NextFrame: ready = frame > p.frame; break;
            // The tolerance absorbs rounding: a deadline of 0.5 counts as reached at 0.4999995.
            case WaitKind::Seconds: ready = frame > p.frame && now + 1e-6 >= p.resumeAt; break;
            case WaitKind::RealSeconds: ready = frame > p.frame && realNow + 1e-6 >= p.resumeAt; break;
            case WaitKind::Condition: ready = frame > p.frame && (!p.condition || p.condition()); break;
            case WaitKind::Child: ready = false; break;
        }
        // The condition is user code and may have stopped this very routine, so the flag is tested
        // again.
        if (!ready || s->stopped) continue;
        // Reset before resuming, because the routine writes its next wait during resume and a
        // later reset would wipe it.
        p.wait = WaitKind::None;
        p.condition = nullptr;
        s->running = true;
        s->handle.resume();
        s->running = false;
    }
}

void RoutineScheduler::ReleaseFinished() {
    std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) {
        if ((s->done || s->stopped) && !s->running) {
            if (s->handle) s->handle.destroy();
            s->handle = nullptr;
            // A RoutineHandle may still share this state, and its IsRunning must stay false after
            // the frame is gone.
            s->done = true;
            return true;
        }
        return false;
    });
}

void RoutineScheduler::Clear() {
    for (auto& s : m_routines) {
        if (s->handle && !s->running) s->handle.destroy();
        s->handle = nullptr;
        s->done = true;
    }
    m_routines.clear();
}

}  // namespace engine
