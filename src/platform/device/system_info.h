#pragma once
// SystemInfo: what the game may ask about the device. The answers come from the facts in use
// (see device_facts.h): the machine's own, or a test's.
#include <string>

namespace engine {

class SystemInfo {
public:
    static int systemMemorySize();                 // megabytes of RAM (SDL)
    static std::string deviceModel();              // e.g. "ThinkPad T14 (x86_64)"; "PC (...)" when unknown
    static std::string operatingSystem();          // e.g. "Linux 6.1.0-18-amd64"
    static std::string deviceUniqueIdentifier();   // 32 hex digits, kept in the data folder's "device_id" file
    static std::string languageCode();             // ISO 639 code from the locale (LC_ALL, LC_MESSAGES, LANG), "en" by default
    static std::string countryCode();              // ISO 3166 code from the locale, "US" by default
};

}  // namespace engine
