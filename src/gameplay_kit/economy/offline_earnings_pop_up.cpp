#include "gameplay_kit/economy/offline_earnings_pop_up.h"

#include <limits>

#include "gameplay_kit/economy/saturating.h"
#include "gameplay_kit/economy/simple_bank.h"
#include "platform/runtime/log.h"
#include "platform/text/number_format.h"

ENGINE_REGISTER_TYPE(TBGameplay::OfflineEarningsPopUp, "OfflineEarningsPopUp");

namespace TBGameplay {

void OfflineEarningsPopUp::Reflect(engine::TypeBuilder<OfflineEarningsPopUp>& t) {
    t.Base<TBCore::UI::PopUpBase>()
        .Field("m_amountUI", &OfflineEarningsPopUp::m_amountUI)
        .Method("OnCollectPressed", &OfflineEarningsPopUp::OnCollectPressed);
}

void OfflineEarningsPopUp::Configure(int time, float earningsPerMinute) {
    std::int64_t minutes = time > 0 ? time / 60 : 0;
    std::int64_t amount = Saturating::Multiply(minutes, Saturating::TruncateToInt32(earningsPerMinute));
    // The amount is a 32-bit figure: a rate too large for it stops at its ends instead of wrapping.
    if (amount > std::numeric_limits<std::int32_t>::max()) amount = std::numeric_limits<std::int32_t>::max();
    if (amount < std::numeric_limits<std::int32_t>::min()) amount = std::numeric_limits<std::int32_t>::min();
    m_amount = static_cast<std::int32_t>(amount);
    if (engine::Text* text = m_amountUI.get()) text->setText(fmt::format("${}", engine::NumberFormat::ToString(m_amount, "#,##0")));
    else engine::Log::Error("OfflineEarningsPopUp on \"{}\": no amount text", gameObject()->name());
}

void OfflineEarningsPopUp::OnCollectPressed() {
    // A second press while the closing animation plays must not pay twice.
    if (m_collected || closing()) return;
    m_collected = true;
    if (SimpleBank* bank = SimpleBank::Instance()) bank->AddMoney(m_amount);
    Close();
}

}  // namespace TBGameplay
