/*
 * Answers size queries through a replaceable function pointer, falling back to 1080 x 1920 while
 * it is null.
 */
#include "platform/runtime/screen_size.h"

namespace engine {
namespace {
glm::vec2 (*g_source)() = nullptr;
}  // namespace

glm::vec2 ScreenSize::Pixels() {
    if (g_source) return g_source();
    return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

void ScreenSize::SetSource(glm::vec2 (*source)()) { g_source = source; }

}  // namespace engine
