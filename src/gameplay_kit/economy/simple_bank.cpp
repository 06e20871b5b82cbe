/*
 * Holds one money balance in memory, loaded by Init and stored under MONEY_KEY. AddMoney,
 * OverrideMoney and a successful Purchase end in SetAndSave, which sets the field, stores it and
 * then announces it, so listeners run after the new balance is in place.
 */
#include "gameplay_kit/economy/simple_bank.h"

#include "core/facade/tamber.h"
#include "gameplay_kit/economy/saturating.h"

ENGINE_REGISTER_TYPE(TBGameplay::SimpleBank, "SimpleBank");

namespace TBGameplay {

void SimpleBank::Reflect(engine::TypeBuilder<SimpleBank>& t) { t.Base<TBCore::BaseBehaviour>(); }

TBCore::Events::EventList<std::int64_t>& SimpleBank::MoneyValueChanged() {
    static TBCore::Events::EventList<std::int64_t> s_event;
    return s_event;
}

void SimpleBank::SendMoneyValueChanged(std::int64_t newValue) {
    if (MoneyValueChanged().HasListeners()) MoneyValueChanged().Send(newValue);
}

void SimpleBank::Init() {
    m_money = TBCore::Tamber::GetLong(MONEY_KEY, 0);
    SendMoneyValueChanged(m_money);
}

void SimpleBank::SetAndSave(std::int64_t money) {
    m_money = money;
    TBCore::Tamber::SetLong(MONEY_KEY, m_money);
    SendMoneyValueChanged(m_money);
}

void SimpleBank::AddMoney(std::int64_t money) { SetAndSave(Saturating::Add(m_money, money)); }

void SimpleBank::OverrideMoney(std::int64_t money) { SetAndSave(money); }

bool SimpleBank::Purchase(std::int64_t cost) {
    // Equal amounts pass: 100 held and a cost of 100 leaves 0. A refusal neither stores nor
    // announces anything.
    if (m_money < cost) return false;
    SetAndSave(Saturating::Subtract(m_money, cost));
    return true;
}

}  // namespace TBGameplay
