#pragma once
// TestDeviceFacts: device facts a test sets. While it lives it stands in front of the machine's
// facts; the newest one wins, and the one before comes back when it ends.
#include <string>

#include "platform/device/device_facts.h"

namespace engine {

class TestDeviceFacts : public DeviceFacts {
public:
    explicit TestDeviceFacts(int memoryMegabytes = 4096);  // in use from now on
    ~TestDeviceFacts() override;
    TestDeviceFacts(const TestDeviceFacts&) = delete;
    TestDeviceFacts& operator=(const TestDeviceFacts&) = delete;

    int systemMemorySize() override { return memoryMegabytes; }
    std::string deviceModel() override { return model; }
    std::string operatingSystem() override { return system; }
    std::string deviceUniqueIdentifier() override { return identifier; }
    std::string languageCode() override { return language; }
    std::string countryCode() override { return country; }

    int memoryMegabytes;
    std::string model = "PC (test)";
    std::string system = "Linux test";
    std::string identifier = "0123456789abcdef0123456789abcdef";
    std::string language = "en";
    std::string country = "US";
};

}  // namespace engine
