#pragma once
// SdlContext: shared start-up of SDL. The window, audio and haptics each acquire the subsystem they
// use (SDL counts the starts of each); SDL shuts down once the last subsystem is released.
#include <string>

namespace engine {

enum class SdlSubsystem { Video, Audio, Haptic, GameController, Events, Timer };

class SdlContext {
public:
    static bool Acquire(SdlSubsystem subsystem);  // starts it (counted); false and one error line when SDL cannot
    static void Release(SdlSubsystem subsystem);  // one release per successful Acquire
    static bool IsRunning(SdlSubsystem subsystem);
    static std::string LastError();               // SDL's last error text
};

}  // namespace engine
