#pragma once
// KitShop: the shop scene built on the gameplay kit (content/scenes/KitShop.json). Taps earn coins,
// every tenth tap finds gems, three upgrades raise what a tap earns, how many gems are found and
// what is earned per minute away; gems trade for coins. The coin and gem counters are the kit's
// CoinWidget and ResourcesWidget on the same object, woken after this component registered the gems.
// Each purchase, trade and offline-earnings offer is also printed on a line of its own
// ("KitShop: 3.02 s bought Tap power, level 2, $85 left"), so a headless run shows what happened.
#include <cstdint>
#include <string>

#include "core/base_behaviour.h"
#include "gameplay_kit/economy/offline_earnings_pop_up.h"
#include "gameplay_kit/economy/upgrade_data.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class KitShop : public TBCore::BaseBehaviour {
public:
    static constexpr const char* TAP_UPGRADE = "TapPower";       // coins a tap (linear cost)
    static constexpr const char* GEM_UPGRADE = "GemFinder";      // gems every tenth tap (quadratic cost)
    static constexpr const char* IDLE_UPGRADE = "IdleEarnings";  // coins a minute away (exponential cost)
    static constexpr const char* GEMS = "gems";
    static constexpr int TAPS_PER_FIND = 10;
    static constexpr std::int64_t TRADE_GEMS = 5;
    static constexpr std::int64_t TRADE_COINS = 250;

    void Awake() override;      // the resource and the upgrades registered, the upgrades configured
    void Start() override;      // counters shown
    void Update() override;     // follows the offline-earnings pop-up
    void OnDestroy() override;

    void OnTapPressed();        // earns the tap's coins; every tenth tap finds gems
    void OnTradePressed();      // TRADE_GEMS gems for TRADE_COINS coins, when there are enough
    engine::Button* tapButton() const { return m_tapButton.get(); }
    engine::Button* tradeButton() const { return m_tradeButton.get(); }
    static void Reflect(engine::TypeBuilder<KitShop>& t);

private:
    void ShowGems(std::int64_t gems);  // the trade button follows the gems
    void ShowTapLabel();
    void Print(const std::string& what) const;

    engine::Ref<engine::Text> m_tapLabel;
    engine::Ref<engine::Button> m_tapButton, m_tradeButton;
    engine::Ref<TBGameplay::UpgradeData> m_tapUpgrade, m_gemUpgrade, m_idleUpgrade;
    engine::Ref<TBGameplay::OfflineEarningsPopUp> m_popUp;  // the offer on screen, until it closes
    std::int64_t m_moneyAtOffer = 0;
    int m_taps = 0;
    int m_resourceToken = 0, m_upgradeToken = 0;
};
