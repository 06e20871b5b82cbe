#include "core/ui/tamber_canvas.h"

#include "platform/input/screen.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

ENGINE_REGISTER_TYPE(TBCore::UI::TamberCanvas, "TamberCanvas");

namespace TBCore::UI {

void TamberCanvas::Reflect(engine::TypeBuilder<TamberCanvas>& t) {
    t.Base<BaseBehaviour>()
        .Field("m_canvas", &TamberCanvas::m_canvas)
        .Field("m_backgroundImage", &TamberCanvas::m_backgroundImage)
        .Field("m_bgSprite", &TamberCanvas::m_bgSprite)
        .Field("m_useTopSafeArea", &TamberCanvas::m_useTopSafeArea)
        .Field("m_useBottomSafeArea", &TamberCanvas::m_useBottomSafeArea)
        .Method("ApplySafeArea", &TamberCanvas::ApplySafeArea);
}

void TamberCanvas::Start() {
    m_rect = GetComponent<engine::RectTransform>();
    if (engine::Image* background = m_backgroundImage.get()) {
        if (!m_bgSprite.empty()) background->setSprite(m_bgSprite);
        else background->gameObject()->SetActive(false);
    }
    ApplySafeArea();
}

void TamberCanvas::Update() {
    if (!m_applied) return;
    if (engine::Screen::safeArea() != m_appliedSafeArea || engine::Screen::height() != m_appliedHeight) ApplySafeArea();
}

void TamberCanvas::OnTransformChildrenChanged() {
    if (m_applied) ApplySafeArea();
}

void TamberCanvas::ApplySafeArea() {
    engine::RectTransform* rect = m_rect.get();
    if (!rect) {
        engine::Log::Error("TamberCanvas on \"{}\": no RectTransform to fit into the safe area", gameObject()->name());
        return;
    }
    m_applied = true;
    m_appliedSafeArea = engine::Screen::safeArea();
    m_appliedHeight = engine::Screen::height();
    rect->setAnchorMin({0.0f, 0.0f});
    rect->setAnchorMax({1.0f, 1.0f});

    const engine::Rect safe = m_appliedSafeArea;
    const float screenHeight = static_cast<float>(m_appliedHeight);
    // The stretched rect's height without insets: the parent's (so a second fit does not shrink it twice).
    const float h = rect->parentRectTransform() ? rect->parentRect().height : rect->rect().height;
    if (screenHeight <= 0.0f) return;
    // The bottom edge is inset when the safe area starts above the screen's bottom; the top edge when
    // it does so too, or when it ends below the screen's top (a notch without a home bar).
    const bool bottom = safe.yMin() > 0.0f;
    const bool top = bottom || safe.yMax() < screenHeight;
    if (m_useBottomSafeArea && bottom) {
        rect->setOffsetMin({0.0f, safe.yMin() / screenHeight * h});
        m_insetBottom = true;
    } else if (m_insetBottom) {  // an earlier fit inset it; the screen changed since
        rect->setOffsetMin({0.0f, 0.0f});
        m_insetBottom = false;
    }
    if (m_useTopSafeArea && top) {
        rect->setOffsetMax({0.0f, safe.yMax() / screenHeight * h - h});
        m_insetTop = true;
    } else if (m_insetTop) {
        rect->setOffsetMax({0.0f, 0.0f});
        m_insetTop = false;
    }
}

}  // namespace TBCore::UI
