#pragma once
// ContentFile: how the game's shipped files (project, scenes, templates, data assets, sounds, fonts)
// are read. Every read goes through SDL's file calls, which on a phone open the application
// package's assets (no files there) and on a desktop open files.
//   std::string bytes, problem;
//   if (!ContentFile::Read(dir + "/scenes/Main.json", bytes, &problem)) ...
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class ContentFile {
public:
    static constexpr std::size_t kMaxBytes = 256u << 20;  // larger files are refused
    static bool Exists(const std::string& path);           // true when it opens for reading
    // The whole file into bytes; false with a one-line reason ("missing file or not readable", too large...).
    static bool Read(const std::string& path, std::string& bytes, std::string* problem = nullptr, std::size_t maxBytes = kMaxBytes);

    // A package that stands in for the files (tests of a build without files): the bytes at a path,
    // or null when it has none. The bytes stay where they are while the package is in use.
    using Package = std::function<const std::string*(const std::string& path)>;
    static void UsePackage(Package package);  // empty: the files again
};

}  // namespace engine
