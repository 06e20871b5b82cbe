#pragma once
// PopUpInfo: the general information pop-up (CoreUI::ShowInfoPopUp); its body text may be replaced.
#include <string_view>

#include "core/ui/pop_up_base.h"
#include "platform/ui/text.h"

namespace TBCore::UI {

class PopUpInfo : public PopUpBase {
public:
    void Init(std::string_view bodyTextOverride);  // a non-empty text replaces the template's body text
    engine::Text* bodyText() const { return m_bodyText.get(); }
    static void Reflect(engine::TypeBuilder<PopUpInfo>& t);

private:
    engine::Ref<engine::Text> m_bodyText;
};

}  // namespace TBCore::UI
