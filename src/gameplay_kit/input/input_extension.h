#pragma once
// InputExtension: the primary pointer in units of the screen width on both axes
// (origin bottom-left; on a 1080 x 1920 screen the top edge is at y = 16 / 9).
#include <glm/vec2.hpp>

class InputExtension {
public:
    static glm::vec2 unescaledMousePosition();  // (x / screen width, y / screen width)
};
