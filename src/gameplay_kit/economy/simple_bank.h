#pragma once
// SimpleBank: the player's money (signed 64-bit), kept in the save store under "simple_bank_money".
// Every change is saved first and then announced through MoneyValueChanged with the new balance.
#include <cstdint>
#include <functional>

#include "core/events/event_list.h"
#include "core/singleton/mono_singleton.h"

namespace TBGameplay {

class SimpleBank : public TBCore::MonoSingleton<SimpleBank> {
public:
    static constexpr const char* MONEY_KEY = "simple_bank_money";
    using LongDelegate = std::function<void(std::int64_t longInteger)>;

    static TBCore::Events::EventList<std::int64_t>& MoneyValueChanged();  // static: outlives every bank
    static void SendMoneyValueChanged(std::int64_t newValue);

    std::int64_t Money() const { return m_money; }
    void AddMoney(std::int64_t money);           // no sign check: a negative amount lowers the balance
    void OverrideMoney(std::int64_t money);
    bool Purchase(std::int64_t cost);            // false (and nothing changes) when the balance is below the cost
    bool CanAfford(std::int64_t cost) const { return m_money >= cost; }
    static void Reflect(engine::TypeBuilder<SimpleBank>& t);

protected:
    void Init() override;  // loads the balance and announces it once

private:
    void SetAndSave(std::int64_t money);
    std::int64_t m_money = 0;
};

}  // namespace TBGameplay
