#pragma once
// Application: process-wide facts and switches the game reads (frame rate cap, focus, data folder).
#include <string>

namespace engine {

class Application {
public:
    static int targetFrameRate();              // frames per second to aim for when vsync is off; <= 0: as fast as possible (default -1)
    static void setTargetFrameRate(int fps);
    static bool isPlaying();                   // an engine is running
    static bool isFocused();                   // the window has input focus (always true headless)
    static void setFocused(bool focused);      // the window code reports focus changes
    static std::string platform();             // "Linux" on this build
    static bool isMobilePlatform();            // false on the desktop build
    static const std::string& persistentDataPath();  // the data folder (DataFolder::Path())
    static void Quit();                        // asks the running engine to quit (quit hooks run once)
};

}  // namespace engine
