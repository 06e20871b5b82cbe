#pragma once
// DeviceFacts: where SystemInfo's answers come from. The engine uses the machine's own facts; a
// test puts a TestDeviceFacts in front of them.
#include <string>

namespace engine {

class DeviceFacts {
public:
    virtual ~DeviceFacts() = default;
    virtual int systemMemorySize() = 0;                // megabytes of RAM
    virtual std::string deviceModel() = 0;
    virtual std::string operatingSystem() = 0;
    virtual std::string deviceUniqueIdentifier() = 0;  // 32 hex digits
    virtual std::string languageCode() = 0;            // ISO 639
    virtual std::string countryCode() = 0;             // ISO 3166
};

}  // namespace engine
