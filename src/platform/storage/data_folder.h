#pragma once
// The application's persistent data folder (stored settings, log files).
#include <string>

namespace engine {

class DataFolder {
public:
    static std::string Resolve(const std::string& commandLineDir);  // --data-dir, else $BELTDROP_DATA_DIR, else $XDG_DATA_HOME/beltdrop, else the system's preferences folder (SDL_GetPrefPath); creates it
    static const std::string& Path();                               // the folder in use (resolved from the environment on first use when never set)
    static void Set(const std::string& path);                       // makes path the folder in use
    static bool Usable(const std::string& path);                    // it is a folder (Resolve reported it when not)

    // One program per data folder: an exclusive lock on its "beltdrop.lock", held until Unlock or the end of
    // the process. While another program holds it, says so in one line and waits. False when it cannot lock.
    static bool Lock(const std::string& path);
    static void Unlock();
};

}  // namespace engine
