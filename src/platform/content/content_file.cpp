/*
 * Opens and reads content through SDL streams, either from files or from a replaceable opener.
 * UsePackage installs an opener that serves bytes from memory, and Exists and Read both go through
 * OpenContent, so they follow the same source.
 */
#include "platform/content/content_file.h"

#include <SDL.h>

#include <mutex>
#include <utility>

#include "platform/content/detail/content_opener.h"

namespace engine {
namespace detail {
namespace {

// Guards g_opener, which may be replaced while another thread opens content.
std::mutex g_mutex;
ContentOpener g_opener;

}  // namespace

SDL_RWops* OpenContent(const std::string& path) {
    // The opener is copied under the lock and called after it is released, so a slow open does not
    // block other threads.
    ContentOpener opener;
    {
        std::lock_guard lock(g_mutex);
        opener = g_opener;
    }
    if (path.empty()) return nullptr;
    return opener ? opener(path) : SDL_RWFromFile(path.c_str(), "rb");
}

void SetContentOpener(ContentOpener opener) {
    std::lock_guard lock(g_mutex);
    g_opener = std::move(opener);
}

}  // namespace detail

void ContentFile::UsePackage(Package package) {
    if (!package) {
        detail::SetContentOpener({});
        return;
    }
    detail::SetContentOpener([package = std::move(package)](const std::string& path) -> SDL_RWops* {
        // The stream reads these bytes in place without copying them, so they must outlive it.
        const std::string* bytes = package(path);
        return bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    });
}

bool ContentFile::Exists(const std::string& path) {
    SDL_RWops* file = detail::OpenContent(path);
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

bool ContentFile::Read(const std::string& path, std::string& bytes, std::string* problem, std::size_t maxBytes) {
    bytes.clear();
    auto fail = [&](const char* why) {
        if (problem) *problem = why;
        bytes.clear();
        return false;
    };
    SDL_RWops* file = detail::OpenContent(path);
    if (!file) return fail("missing file or not readable");
    // The size is known for files and package assets; a stream without one is read to its end.
    const Sint64 size = SDL_RWsize(file);
    // Refuses by the stated size before any memory is reserved for it.
    if (size > 0 && static_cast<std::uint64_t>(size) > maxBytes) {
        SDL_RWclose(file);
        return fail("the file is too large");
    }
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t got = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (got == 0) break;
        // Catches streams whose size is unknown or wrong. With a limit of 100000, the first 65536
        // bytes fit and a second full buffer would make 131072, so the read fails; exactly 100000
        // bytes pass.
        if (bytes.size() + got > maxBytes) {
            SDL_RWclose(file);
            return fail("the file is too large");
        }
        bytes.append(buffer, got);
    }
    SDL_RWclose(file);
    // A directory opens on some systems and reads nothing: with a size that does not match, it is no file.
    if (size > 0 && bytes.size() != static_cast<std::size_t>(size)) return fail("cannot read the file");
    return true;
}

}  // namespace engine
