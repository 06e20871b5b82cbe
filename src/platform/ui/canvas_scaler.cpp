/*
 * Turns the screen size into the scale of the canvas on the same object. Each setter stores its
 * value and calls Rescale, which marks the layout dirty and has the canvas resize itself; a root
 * canvas then comes back to ComputeScaleFactor for the number. Unusable settings fall back to 1
 * there, which matters because the canvas divides the screen size by the result.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_registry.h"
#include "platform/runtime/engine_hub.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_TYPE(CanvasScaler, "CanvasScaler");

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    RegisterEnumNames(typeid(ScaleMode), {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    RegisterEnumNames(typeid(ScreenMatchMode), {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    t.Field("uiScaleMode", &CanvasScaler::m_mode)
        .Field("screenMatchMode", &CanvasScaler::m_matchMode)
        .Field("referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::m_match)
        .Field("scaleFactor", &CanvasScaler::m_scaleFactor);
}

CanvasScaler::CanvasScaler() {
    // With no hub, the member's default of 1080 x 1920 stays.
    if (EngineHub::Exists()) m_referenceResolution = EngineHub::Current().project().referenceResolution;
}

float CanvasScaler::matchWidthOrHeight() const { return std::clamp(m_match, 0.0f, 1.0f); }

void CanvasScaler::setMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
    Rescale();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
    m_matchMode = mode;
    Rescale();
}

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
    m_mode = mode;
    Rescale();
}

void CanvasScaler::setReferenceResolution(glm::vec2 r) {
    m_referenceResolution = r;
    Rescale();
}

void CanvasScaler::setScaleFactor(float f) {
    m_scaleFactor = f;
    Rescale();
}

// Canvas uses a scale of 1 while its scaler is disabled, so switching it either way can change the
// canvas size.
void CanvasScaler::OnEnable() { Rescale(); }
void CanvasScaler::OnDisable() { Rescale(); }

void CanvasScaler::Rescale() {
    UiSystem::MarkLayoutDirty();
    // With no object there is no canvas to look up, so only the layout mark is made.
    if (!gameObject()) return;
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateRootRect();
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    if (m_mode == ScaleMode::ConstantPixelSize) return m_scaleFactor > 0 ? m_scaleFactor : 1.0f;
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending on a log scale keeps the result symmetric: half way between "twice as wide" and
    // "half as tall" is no scaling at all.
    float logWidth = std::log2(screen.x / m_referenceResolution.x);
    // A 2160 x 1920 screen over a 1080 x 1920 reference gives logs 1 and 0: Expand yields 1,
    // Shrink yields 2, and a match of 0.5 yields 2^0.5, about 1.41.
    float logHeight = std::log2(screen.y / m_referenceResolution.y);
    if (m_matchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    if (m_matchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(logWidth, logHeight));
    float m = matchWidthOrHeight();
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

}  // namespace engine
