#include "core/ui/core_ui.h"

namespace TBCore::UI {

engine::Canvas* CoreUI::GetCanvas() const { return m_delegate ? m_delegate->GetCanvas() : nullptr; }

void CoreUI::ShowInfoPopUp(std::function<void()> closedCallback, std::string_view overrideBodyText) {
    if (!m_delegate) return;
    // The information pop-up is shown by the pop-up layer (PopUpInfo).
    (void)closedCallback;
    (void)overrideBodyText;
}

}  // namespace TBCore::UI
