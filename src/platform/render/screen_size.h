#pragma once
// The size of the game screen in logical pixels, as the camera and the renderer see it (Screen's size).
#include <glm/vec2.hpp>

namespace engine {

class ScreenSize {
public:
    static glm::vec2 Pixels();  // Screen::width() x Screen::height() as floats
};

}  // namespace engine
