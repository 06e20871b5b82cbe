#pragma once
// A new empty folder under the system's temporary folder, removed with everything in it when
// the object goes. The name starts with "beltdrop-<what>-".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& what) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("beltdrop-" + what + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) m_path = pattern;
        else ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }  // a path inside it

private:
    std::string m_path;
};

}  // namespace testsupport
