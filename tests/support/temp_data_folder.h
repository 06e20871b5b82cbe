#pragma once
// A fresh data folder for one test, as a new install has it: a temporary folder made the data
// folder in use, with the stored settings opened in it. Declared as a fixture member it lives
// from before SetUp until after TearDown has stopped the engine; going, it closes the stored
// settings and removes the folder.
#include <string>

#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "support/temp_folder.h"

namespace testsupport {

class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& what = "data") : m_folder(what) {
        engine::DataFolder::Set(m_folder.path());
        engine::StoredSettings::Open(m_folder.path());
    }
    ~TempDataFolder() { engine::StoredSettings::Close(); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return m_folder.path(); }
    // The stored settings closed and opened again over the same folder, as by a new process.
    void Reopen() {
        engine::StoredSettings::Close();
        engine::StoredSettings::Open(m_folder.path());
    }

private:
    TempFolder m_folder;
};

}  // namespace testsupport
