#pragma once
// CanvasScaler: how big a root canvas's units are on the screen.
// ScaleWithScreenSize (default): a reference resolution (the project's, 1080 x 1920, unless set)
// scaled to the screen by the screen match mode: MatchWidthOrHeight (default) matches its width
// (0), its height (1) or a blend on a log scale; Expand keeps the whole reference inside the
// screen (the smaller of the two scales, so a landscape window matches the height); Shrink fills
// the screen with it (the larger).
// ConstantPixelSize: a fixed scale factor.
#include <glm/vec2.hpp>

#include "platform/scene/behaviour.h"

namespace engine {

template <class T> class TypeBuilder;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler();
    ScaleMode uiScaleMode() const { return m_mode; }
    void setUiScaleMode(ScaleMode mode);
    glm::vec2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(glm::vec2 r);
    ScreenMatchMode screenMatchMode() const { return m_matchMode; }
    void setScreenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const;                  // 0 width .. 1 height
    void setMatchWidthOrHeight(float match);           // clamped to 0..1
    float scaleFactor() const { return m_scaleFactor; }  // ConstantPixelSize
    void setScaleFactor(float f);

    float ComputeScaleFactor(glm::vec2 screenSize) const;  // screen pixels per canvas unit (1 for unusable settings)

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<CanvasScaler>& t);

private:
    void Rescale();  // the canvas on this object takes the new scale at once

    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 m_referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
