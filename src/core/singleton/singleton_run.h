#pragma once
// SingletonRun: counts engine runs so that singletons can tell state left by an earlier engine
// (tests start many engines in one process; a shipped process runs one).
namespace TBCore::Utils {

class SingletonRun {
public:
    static unsigned current();  // grows by one each time an engine starts; 0 before the first
    static bool quitting();     // no engine runs, or the running one has begun to quit
};

}  // namespace TBCore::Utils
