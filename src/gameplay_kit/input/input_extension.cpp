/*
 * Divides both pointer coordinates by the screen width, held to at least 1 so the division is
 * always defined.
 */
#include "gameplay_kit/input/input_extension.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/input/screen.h"

glm::vec2 InputExtension::unescaledMousePosition() {
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    const glm::vec3 p = engine::Input::mousePosition();
    return {p.x / width, p.y / width};
}
