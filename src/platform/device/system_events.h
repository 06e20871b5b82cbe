#pragma once
// SystemEvents: messages of the operating system to the application (low memory). The window
// front end raises them from SDL's events; tests raise them directly.
#include <functional>

namespace engine {

class SystemEvents {
public:
    static int AddLowMemoryListener(std::function<void()> listener);  // a token for removal (never 0)
    static void RemoveLowMemoryListener(int token);                   // unknown tokens are ignored
    static void RaiseLowMemory();                                     // calls every listener, in the order added
    static int lowMemoryCount();                                      // times raised
    static void Reset();                                              // no listeners, count 0
};

}  // namespace engine
