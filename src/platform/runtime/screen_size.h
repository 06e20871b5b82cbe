#pragma once
// ScreenSize: the logical screen's size in pixels, for the camera and the renderer.
// The input service keeps the screen (see Screen) and installs itself as the source while it runs.
#include <glm/vec2.hpp>

namespace engine {

class ScreenSize {
public:
    static constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;  // the screen before any project or window sets it

    static glm::vec2 Pixels();                     // width x height as floats; the default size without a source
    static void SetSource(glm::vec2 (*source)());  // the input service at start and end (null: the default size)
};

}  // namespace engine
