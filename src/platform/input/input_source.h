#pragma once
// InputSource: something that produces input events (the window's mouse and touch, a script).
// The input system polls every source once per frame, at the start of the frame.
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends, in order, the events that happened since the last poll.
    // time: seconds of unscaled time since the source was added (timed sources use it).
    virtual void Poll(double time, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
