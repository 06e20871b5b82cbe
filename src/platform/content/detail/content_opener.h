#pragma once
// The one place content is opened: SDL_RWFromFile, or an opener a test puts in to stand for a
// package whose assets are not files.
#include <functional>
#include <string>

struct SDL_RWops;

namespace engine::detail {

using ContentOpener = std::function<SDL_RWops*(const std::string& path)>;  // null when it cannot be opened

SDL_RWops* OpenContent(const std::string& path);  // the caller closes it (SDL_RWclose)
void SetContentOpener(ContentOpener opener);      // empty: SDL_RWFromFile again

}  // namespace engine::detail
