#pragma once
// Canvases built in code: an object "Canvas" at the root with a RectTransform and a Canvas.
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace testsupport {

// Drawn in that sorting order at one unit per screen pixel.
inline engine::Canvas* MakeCanvas(int sortingOrder = 0) {
    engine::SceneObject* o = engine::SceneObject::Create("Canvas");
    o->AddComponent<engine::RectTransform>();
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->setSortingOrder(sortingOrder);
    return canvas;
}

// Scaled by a CanvasScaler from its 1080 x 1920 reference, matching the width (0) or the height (1).
inline engine::Canvas* MakeScaledCanvas(float matchWidthOrHeight = 0.0f) {
    engine::Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->setMatchWidthOrHeight(matchWidthOrHeight);
    return canvas;
}

}  // namespace testsupport
