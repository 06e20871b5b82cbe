/*
 * Converts points between coordinate spaces for placing things on a canvas. Screen and world
 * points are first turned into viewport points, where 0 to 1 spans the view, and then share
 * ViewportToCanvasPosition. Failures are logged and give a zero position, so a caller cannot tell
 * them from the canvas centre by the value alone.
 */
#include "game/spawners/canvas_positioning_extensions.h"

#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

glm::vec3 CanvasPositioningExtensions::ViewportToCanvasPosition(const engine::Canvas* canvas, const glm::vec3& v) {
    const engine::RectTransform* rect = canvas ? canvas->rectTransform() : nullptr;
    if (!rect) {
        engine::Log::Error("CanvasPositioningExtensions: no canvas rectangle given");
        return glm::vec3(0.0f);
    }
    glm::vec2 size = rect->sizeDelta();
    // Moves the origin from the corner to the centre: on an 800 by 600 canvas, viewport (0.75,
    // 0.5) becomes (200, 0).
    return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y, 0.0f};
}

glm::vec3 CanvasPositioningExtensions::ScreenToCanvasPosition(const engine::Canvas* canvas, const glm::vec3& s) {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // A screen size of zero gives viewport 0 instead of a division by zero.
    glm::vec3 viewport(w > 0 ? s.x / w : 0.0f, h > 0 ? s.y / h : 0.0f, 0.0f);
    return ViewportToCanvasPosition(canvas, viewport);
}

glm::vec3 CanvasPositioningExtensions::WorldToCanvasPosition(const engine::Canvas* canvas, const glm::vec3& world, const engine::Camera* camera) {
    // The caller's camera wins; the main camera is looked up just when none is given.
    if (!camera) camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("CanvasPositioningExtensions: no camera to project with");
        return glm::vec3(0.0f);
    }
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(world));
}

glm::vec3 CanvasPositioningExtensions::GetRandomVisableWorldPoint(float zPos) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("CanvasPositioningExtensions: no main camera");
        return glm::vec3(0.0f, 0.0f, zPos);
    }
    float x = engine::Random::Range(0.0f, 1.0f);
    float y = engine::Random::Range(0.0f, 1.0f);
    glm::vec3 world = camera->ViewportToWorldPoint({x, y, 0.0f});
    // The camera decides x and y; the caller's depth replaces the z it returned.
    world.z = zPos;
    return world;
}
