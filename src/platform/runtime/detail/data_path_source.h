#pragma once
// Where Application::persistentDataPath reads the data folder from: the storage service installs
// its DataFolder::Path here at start-up.
#include <string>

namespace engine {

using DataPathSource = const std::string& (*)();
bool InstallDataPathSource(DataPathSource source);  // returns true (for a static initialiser)

}  // namespace engine
