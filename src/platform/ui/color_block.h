#pragma once
// ColorBlock: the tints a Selectable gives its target graphic in each state.
#include <glm/vec4.hpp>

namespace engine {

template <class T> class TypeBuilder;

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};
    glm::vec4 disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};
    float colorMultiplier = 1.0f;
    static void Reflect(TypeBuilder<ColorBlock>& t);
};

}  // namespace engine
