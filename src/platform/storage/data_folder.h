#pragma once
// The application's persistent data folder (stored settings, log files).
#include <string>

namespace engine {

class DataFolder {
public:
    static std::string Resolve(const std::string& commandLineDir);  // --data-dir, else $BELTDROP_DATA_DIR, else $XDG_DATA_HOME/beltdrop, else the system's preferences folder (SDL_GetPrefPath); creates it
    static const std::string& Path();                               // the folder in use (resolved from the environment on first use when never set)
    static void Set(const std::string& path);                       // makes path the folder in use
};

}  // namespace engine
