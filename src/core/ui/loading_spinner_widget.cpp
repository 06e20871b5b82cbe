/*
 * Shows a spinner while requests are outstanding: AddRequest and RemoveRequest keep a count, and
 * Clear drops all requests at once.
 */
#include "core/ui/loading_spinner_widget.h"

ENGINE_REGISTER_TYPE(TBCore::UI::LoadingSpinnerWidget, "LoadingSpinnerWidget");

namespace TBCore::UI {

void LoadingSpinnerWidget::Reflect(engine::TypeBuilder<LoadingSpinnerWidget>& t) {
    t.Base<BaseBehaviour>()
        .Field("m_turnOnObjects", &LoadingSpinnerWidget::m_turnOnObjects)
        .Method("AddRequest", &LoadingSpinnerWidget::AddRequest)
        .Method("RemoveRequest", &LoadingSpinnerWidget::RemoveRequest)
        .Method("Clear", &LoadingSpinnerWidget::Clear);
}

void LoadingSpinnerWidget::Awake() { Show(false); }

void LoadingSpinnerWidget::AddRequest() {
    ++m_requests;
    Show(true);
}

void LoadingSpinnerWidget::RemoveRequest() {
    --m_requests;
    if (m_requests > 0) return;
    // Surplus removals must not leave a negative count: from -1, two adds would reach only 1, and
    // the next removal would hide the spinner with one request still open.
    m_requests = 0;
    Show(false);
}

void LoadingSpinnerWidget::Clear() {
    m_requests = 0;
    Show(false);
}

void LoadingSpinnerWidget::Show(bool show) {
    for (auto& o : m_turnOnObjects)
        if (engine::SceneObject* object = o.get()) object->SetActive(show);
    gameObject()->SetActive(show);
}

}  // namespace TBCore::UI
