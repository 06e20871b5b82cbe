#pragma once
// SpriteLibrary: the UI images, by name: "ui/star" is content/media/ui/star.png, decoded once and
// kept. Nine-slice borders come from content/media/sprites.json:
//   { "ui/button": { "border": [36, 44, 36, 36] } }   (left, bottom, right, top, in image pixels)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width x height pixels, top row first
    glm::vec4 border{0.0f};          // nine-slice border in pixels: left, bottom, right, top
    unsigned id = 0;                 // unique per decoded image (for the renderer's texture cache)
};

class SpriteLibrary {
public:
    static const Sprite* Find(std::string_view name);  // null when missing or unreadable (one error line per name)
    static void Clear();                               // forget every image (another content folder)
};

}  // namespace engine
