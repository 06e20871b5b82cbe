#pragma once
// CanvasPositioningExtensions: world, screen and viewport points as positions relative to a
// canvas's centre (in the canvas rect's units), and a random visible world point.
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class CanvasPositioningExtensions {
public:
    static glm::vec3 WorldToCanvasPosition(const engine::Canvas* canvas, const glm::vec3& worldPosition, const engine::Camera* camera = nullptr);  // null camera: the main one
    static glm::vec3 ScreenToCanvasPosition(const engine::Canvas* canvas, const glm::vec3& screenPosition);
    static glm::vec3 ViewportToCanvasPosition(const engine::Canvas* canvas, const glm::vec3& viewportPosition);
    static glm::vec3 GetRandomVisableWorldPoint(float zPos);  // the main camera's view of a random viewport point, z replaced
};
