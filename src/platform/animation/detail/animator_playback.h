#pragma once
// AnimatorPlayback: where an animator is in its controller (state, clip time, pending start),
// its place in the animation system's list and its pose bound to objects (animation folder only).
#include <vector>

#include "platform/animation/detail/animator_pose.h"

namespace engine {

class AnimatorController;
struct AnimationEvent;

struct AnimatorPlayback {
    const AnimatorController* stateOwner = nullptr;  // controller the current state belongs to
    int stateIndex = -1;
    double time = 0.0;          // clip seconds since the state's start (not wrapped)
    bool startPending = false;  // the next advance counts events at the start time
    bool advanced = false;      // the state has advanced since it was entered
    unsigned playCount = 0;     // grows with every Play
    int systemSlot = -1;        // index in the animation system's list
    AnimatorPose pose;          // the current clip's curves bound to objects
    std::vector<const AnimationEvent*> reportedEvents;  // events already reported as unbound
};

}  // namespace engine
