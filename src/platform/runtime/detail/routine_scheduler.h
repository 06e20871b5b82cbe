#pragma once
// RoutineScheduler: the started routines of one engine, resumed once per frame after Update.
#include <memory>
#include <vector>

#include "platform/runtime/routine.h"

namespace engine {

class Behaviour;

// One started routine.
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineState* child = nullptr;
    bool running = false;   // inside resume()
    bool stopped = false;
    bool done = false;
};

class RoutineScheduler {
public:
    static RoutineScheduler& Current();  // the running engine's

    RoutineHandle Start(Behaviour* owner, Routine routine);  // runs it at once up to its first wait
    std::shared_ptr<RoutineState> Register(Behaviour* owner, Routine::Handle handle);
    void Stop(RoutineState* state);      // and the child it waits for
    void StopAllOf(const Behaviour* owner);
    void ResumeReady();                  // every routine whose wait is over, in start order
    void ReleaseFinished();              // finished and stopped routines give their frames back
    void Clear();                        // engine shutdown: every frame given back
    int count() const { return static_cast<int>(m_routines.size()); }

private:
    std::vector<std::shared_ptr<RoutineState>> m_routines;
};

}  // namespace engine
