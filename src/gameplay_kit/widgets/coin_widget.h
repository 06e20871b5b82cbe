#pragma once
// CoinWidget: the bank's balance in a text, counting towards each new balance in small timed steps
// (a quarter of the gap every 0.03 s of game time by default, the last units one by one).
//   { "type": "CoinWidget", "m_currentMoney": "#coins", "m_currencyPrefix": "$" }
#include <cstdint>
#include <string>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

namespace TBGameplay {

class CoinWidget : public TBCore::BaseBehaviour {
public:
    void Awake() override;      // subscribes, shows the balance at once, starts counting; speed at least 1
    void OnDestroy() override;

    void SetMoneyText();                         // the bank's balance, not animated
    void SetValue(std::int64_t newValue, bool animate);
    std::int64_t ShownValue() const { return m_followValue; }
    std::int64_t TargetValue() const { return m_value; }
    void SetText(engine::Text* text) { m_currentMoney = text; }
    void SetSpeed(int speed) { m_valueInterpSpeed = speed; }  // before the widget wakes
    static void Reflect(engine::TypeBuilder<CoinWidget>& t);

private:
    engine::Routine CountUp();
    void ShowText();

    engine::Ref<engine::Text> m_currentMoney;
    std::string m_currencyPrefix, m_currencySuffix;
    int m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    std::int64_t m_value = 0;
    std::int64_t m_followValue = 0;
    int m_token = 0;
};

}  // namespace TBGameplay
