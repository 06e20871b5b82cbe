#pragma once
// SystemInfo: what the game may ask about the device.
#include <string>

namespace engine {

class SystemInfo {
public:
    static int systemMemorySize();                 // megabytes of RAM (SDL), or what a test set
    static std::string deviceModel();              // e.g. "ThinkPad T14 (x86_64)"; "PC (...)" when unknown
    static std::string operatingSystem();          // e.g. "Linux 6.1.0-18-amd64"
    static std::string deviceUniqueIdentifier();   // 32 hex digits, kept in the data folder's "device_id" file
    static std::string languageCode();             // ISO 639 code from the locale (LC_ALL, LC_MESSAGES, LANG), "en" by default
    static std::string countryCode();              // ISO 3166 code from the locale, "US" by default

    static void SetSystemMemorySizeForTests(int megabytes);  // 0: the real size again
    static void Reset();                                     // forgets test values and the cached identifier
};

}  // namespace engine
