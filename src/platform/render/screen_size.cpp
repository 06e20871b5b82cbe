/*
 * Converts Screen's width and height to floats, caching nothing.
 */
#include "platform/render/screen_size.h"

#include "platform/input/screen.h"

namespace engine {

glm::vec2 ScreenSize::Pixels() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

}  // namespace engine
