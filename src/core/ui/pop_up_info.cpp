/*
 * Replaces the information pop-up's body text on request; an empty override, or no bound text
 * object, leaves the template as it is.
 */
#include "core/ui/pop_up_info.h"

ENGINE_REGISTER_TYPE(TBCore::UI::PopUpInfo, "PopUpInfo");

namespace TBCore::UI {

void PopUpInfo::Reflect(engine::TypeBuilder<PopUpInfo>& t) { t.Base<PopUpBase>().Field("m_bodyText", &PopUpInfo::m_bodyText); }

void PopUpInfo::Init(std::string_view bodyTextOverride) {
    if (bodyTextOverride.empty()) return;
    if (engine::Text* text = m_bodyText.get()) text->setText(std::string(bodyTextOverride));
}

}  // namespace TBCore::UI
