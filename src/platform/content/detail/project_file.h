#pragma once
// content/project.json: reads the project settings (tags, layers and their collision matrix, time
// step, screen, scenes), one error line per problem.
#include <string>

namespace engine {

class ProjectSettings;

class ProjectFile {
public:
    // Defaults, then the file's values; false when it has problems (into.problems, into.usable tell).
    static bool Load(const std::string& file, ProjectSettings& into);
};

}  // namespace engine
