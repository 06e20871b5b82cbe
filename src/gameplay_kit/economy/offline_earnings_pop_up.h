#pragma once
// OfflineEarningsPopUp: offers the money earned while the application was away; its collect button
// pays it into the bank and closes the pop-up. Any other way of closing it pays nothing.
#include <cstdint>

#include "core/ui/pop_up_base.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

namespace TBGameplay {

class OfflineEarningsPopUp : public TBCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Popups/OfflineEarningsPopUp";

    void Configure(int time, float earningsPerMinute);  // whole minutes of time × the whole rate; shown as "$1,800"
    void OnCollectPressed();                            // pays once, then closes
    std::int32_t amount() const { return m_amount; }
    static void Reflect(engine::TypeBuilder<OfflineEarningsPopUp>& t);

private:
    engine::Ref<engine::Text> m_amountUI;
    std::int32_t m_amount = 0;
    bool m_collected = false;
};

}  // namespace TBGameplay
