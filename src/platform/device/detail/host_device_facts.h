#pragma once
// HostDeviceFacts: the machine's own facts. Memory from SDL, model and system from uname and the
// firmware's product name, language and country from the locale variables; the identifier is
// made once per data folder and kept in its "device_id" file.
#include <string>

#include "platform/device/device_facts.h"

namespace engine {

class HostDeviceFacts : public DeviceFacts {
public:
    int systemMemorySize() override;
    std::string deviceModel() override;
    std::string operatingSystem() override;
    std::string deviceUniqueIdentifier() override;  // read once per data folder, made when missing or damaged
    std::string languageCode() override;
    std::string countryCode() override;

private:
    std::string m_idFolder;  // the folder the cached identifier belongs to
    std::string m_id;
};

}  // namespace engine
