/*
 * Passes pop-up and canvas requests to the scene's delegate; without one, no pop-up is shown,
 * closedCallback is not called and the canvas is null.
 */
#include "core/ui/core_ui.h"

#include "core/ui/pop_up_info.h"

namespace TBCore::UI {

engine::Canvas* CoreUI::GetCanvas() const { return m_delegate ? m_delegate->GetCanvas() : nullptr; }

void CoreUI::ShowInfoPopUp(std::function<void()> closedCallback, std::string_view overrideBodyText) {
    if (!m_delegate) return;
    PopUpInfo* popup = PopUpBase::ShowPopup<PopUpInfo>(m_delegate->GetInfoPopUp(), std::move(closedCallback));
    if (popup) popup->Init(overrideBodyText);
}

}  // namespace TBCore::UI
