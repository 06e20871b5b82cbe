/*
 * Shows the bank's money as text that counts towards each new amount. m_value is the target and
 * m_followValue the number on screen; SetValue moves the target, and the CountUp coroutine steps
 * the shown number after it. Awake subscribes to the bank's changes and shows the present amount
 * without counting.
 */
#include "gameplay_kit/widgets/coin_widget.h"

#include <algorithm>

#include "gameplay_kit/economy/simple_bank.h"
#include "gameplay_kit/widgets/value_count_up.h"
#include "platform/text/number_format.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(TBGameplay::CoinWidget, "CoinWidget");

namespace TBGameplay {

void CoinWidget::Reflect(engine::TypeBuilder<CoinWidget>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_currentMoney", &CoinWidget::m_currentMoney)
        .Field("m_currencyPrefix", &CoinWidget::m_currencyPrefix)
        .Field("m_currencySuffix", &CoinWidget::m_currencySuffix)
        .Field("m_valueInterpSpeed", &CoinWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &CoinWidget::m_valueDelay);
}

void CoinWidget::Awake() {
    m_token = SimpleBank::MoneyValueChanged().Add([this](std::int64_t money) { SetValue(money, true); });
    SetMoneyText();
    StartCoroutine(CountUp());
    // The coroutine's first pass needs no speed, because SetMoneyText has just made both values
    // equal.
    m_valueInterpSpeed = std::max(m_valueInterpSpeed, 1);
}

void CoinWidget::OnDestroy() { SimpleBank::MoneyValueChanged().Remove(m_token); }

void CoinWidget::SetMoneyText() {
    SimpleBank* bank = SimpleBank::Instance();
    SetValue(bank ? bank->Money() : 0, false);
}

void CoinWidget::SetValue(std::int64_t newValue, bool animate) {
    // Without animation both values become equal and CountUp has nothing to do. With it, a new
    // amount of 150 while the text shows 120 on its way to 130 jumps to 130 and counts on from
    // there; a repeated amount leaves a running count alone.
    if (!animate) m_followValue = newValue;
    else if (newValue != m_value) m_followValue = m_value;  // a count still running finishes at once
    m_value = newValue;
    ShowText();
}

void CoinWidget::ShowText() {
    if (engine::Text* text = m_currentMoney.get())
        text->setText(m_currencyPrefix + engine::NumberFormat::Format("{0:n0}", m_followValue) + m_currencySuffix);
}

engine::Routine CoinWidget::CountUp() {
    while (true) {
        if (m_followValue != m_value) {
            m_followValue = ValueCountUp::Step(m_followValue, m_value, m_valueInterpSpeed);
            ShowText();
        }
        // Outside the test, so a pass with nothing to count still yields instead of looping
        // forever.
        co_await engine::WaitForSeconds(m_valueDelay);
    }
}

}  // namespace TBGameplay
