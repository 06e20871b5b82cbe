/*
 * Start shrinks the viewport of the camera on its own object so that the picture keeps
 * TARGET_ASPECT. FitViewport does the arithmetic in fractions of the screen. The result is set
 * once, so a later change of screen size is not followed.
 */
#include "gameplay_kit/utils/camera_auto_fit.h"

#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

ENGINE_REGISTER_TYPE(TBGameplay::CameraAutoFit, "CameraAutoFit");

namespace TBGameplay {

void CameraAutoFit::Reflect(engine::TypeBuilder<CameraAutoFit>& t) { t.Base<TBCore::BaseBehaviour>(); }

engine::Rect CameraAutoFit::FitViewport(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {0, 0, 1, 1};  // no screen to fit to: the whole viewport
    float a = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / TARGET_ASPECT;
    // A 1000 x 2000 screen gives a = 0.891: full width, 0.891 of the height, starting 0.054 from
    // the edge.
    if (a < 1.0f) return {0.0f, (1.0f - a) * 0.5f, 1.0f, a};                  // narrower: bands above and below
    // A 1000 x 1000 screen gives a = 1.783: 0.561 of the width, starting at 0.22. An exact fit, a
    // = 1, also lands here and fills the screen.
    return {(1.0f - 1.0f / a) * 0.5f, 0.0f, 1.0f / a, 1.0f};                  // wider: bands left and right
}

void CameraAutoFit::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("CameraAutoFit on \"{}\": the object has no camera", gameObject()->name());
        return;
    }
    camera->setRect(FitViewport(engine::Screen::width(), engine::Screen::height()));
}

}  // namespace TBGameplay
