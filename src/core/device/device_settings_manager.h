#pragma once
// Device settings: the Android device plug-in's answers (storage permission, language, country).
#include <string>

#include "core/base_behaviour.h"

namespace TBCore {

class DeviceSettingsManager : public BaseBehaviour {
public:
    void Awake() override;
    bool CheckWriteExternalPermission() const;  // writing to external storage is allowed
    void RequestWriteExternalStoragePermission() const;
    std::string GetLanguageCode() const;
    std::string GetCountry() const;
};

}  // namespace TBCore
