#pragma once
// AndroidPlugin: what the desktop's stand-in for the in-house Android plug-ins has been asked.
namespace engine {

class AndroidPlugin {
public:
    static int starts();  // times the broadcast plug-in's "Start" was called since the engine started
};

}  // namespace engine
