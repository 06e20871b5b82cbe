#pragma once
// RaycastResult: one UI graphic under a screen point. Pointers are valid for the current call only.
#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

struct RaycastResult {
    SceneObject* gameObject = nullptr;  // the graphic's object
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;           // root canvas
    glm::vec2 screenPosition{0.0f};
    int sortingOrder = 0;               // of the canvas
    int depth = 0;                      // draw index inside the canvas (higher is on top)
    bool isValid() const { return gameObject != nullptr; }
};

}  // namespace engine
