#include "game/kit_scenes/kit_shop.h"

#include <cmath>

#include "gameplay_kit/economy/resources_manager.h"
#include "gameplay_kit/economy/simple_bank.h"
#include "gameplay_kit/economy/upgrade_manager.h"
#include "platform/runtime/log.h"
#include "platform/text/number_format.h"

ENGINE_REGISTER_TYPE(KitShop, "KitShop");

using TBGameplay::ResourcesManager;
using TBGameplay::SimpleBank;
using TBGameplay::UpgradeManager;

void KitShop::Reflect(engine::TypeBuilder<KitShop>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_tapLabel", &KitShop::m_tapLabel)
        .Field("m_tapButton", &KitShop::m_tapButton)
        .Field("m_tradeButton", &KitShop::m_tradeButton)
        .Field("m_tapUpgrade", &KitShop::m_tapUpgrade)
        .Field("m_gemUpgrade", &KitShop::m_gemUpgrade)
        .Field("m_idleUpgrade", &KitShop::m_idleUpgrade)
        .Method("OnTapPressed", &KitShop::OnTapPressed)
        .Method("OnTradePressed", &KitShop::OnTradePressed);
}

void KitShop::Awake() {
    engine::Ref<KitShop> self(this);
    m_resourceToken = ResourcesManager::ResourceValueChanged().Add([self](const std::string& id, std::int64_t value) {
        if (KitShop* shop = self.get(); shop && id == GEMS) shop->ShowGems(value);
    });
    m_upgradeToken = UpgradeManager::UpgradeUpgraded().Add([self](const std::string&) {
        if (KitShop* shop = self.get()) shop->ShowTapLabel();
    });

    // The managers outlive a reload of the scene: register once per run.
    ResourcesManager* resources = ResourcesManager::Instance();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!resources || !upgrades) return;
    if (!resources->IsRegistered(GEMS)) resources->RegisterResource(GEMS);
    if (!upgrades->IsRegistered(TAP_UPGRADE)) upgrades->Register(TAP_UPGRADE, m_tapUpgrade.get());
    if (!upgrades->IsRegistered(GEM_UPGRADE)) upgrades->Register(GEM_UPGRADE, m_gemUpgrade.get());
    if (!upgrades->IsRegistered(IDLE_UPGRADE)) {
        upgrades->RegisterOfflineEarnings(IDLE_UPGRADE, m_idleUpgrade.get());
        upgrades->Configure(false);  // the first offline check: earnings since the last pause
    }
}

void KitShop::OnDestroy() {
    ResourcesManager::ResourceValueChanged().Remove(m_resourceToken);
    UpgradeManager::UpgradeUpgraded().Remove(m_upgradeToken);
}

void KitShop::Start() {
    if (ResourcesManager* resources = ResourcesManager::Instance(); resources && resources->IsRegistered(GEMS))
        ShowGems(resources->GetResource(GEMS));
    ShowTapLabel();
}

void KitShop::OnTapPressed() {
    SimpleBank* bank = SimpleBank::Instance();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    ResourcesManager* resources = ResourcesManager::Instance();
    if (!bank || !upgrades || !resources) return;
    bank->AddMoney(static_cast<std::int64_t>(std::trunc(upgrades->GetValue(TAP_UPGRADE, -1))));
    if (++m_taps % TAPS_PER_FIND == 0) resources->Add(GEMS, static_cast<std::int64_t>(std::trunc(upgrades->GetValue(GEM_UPGRADE, -1))));
}

void KitShop::OnTradePressed() {
    SimpleBank* bank = SimpleBank::Instance();
    ResourcesManager* resources = ResourcesManager::Instance();
    if (!bank || !resources) return;
    if (resources->Purchase(GEMS, TRADE_GEMS)) bank->AddMoney(TRADE_COINS);
}

void KitShop::ShowGems(std::int64_t gems) {
    if (engine::Button* trade = m_tradeButton.get()) trade->setInteractable(gems >= TRADE_GEMS);
}

void KitShop::ShowTapLabel() {
    UpgradeManager* upgrades = UpgradeManager::HasInstance() ? UpgradeManager::Instance() : nullptr;
    engine::Text* label = m_tapLabel.get();
    if (!upgrades || !label || !upgrades->IsRegistered(TAP_UPGRADE)) return;
    auto coins = static_cast<std::int64_t>(std::trunc(upgrades->GetValue(TAP_UPGRADE, -1)));
    label->setText(fmt::format("+{}{}", engine::NumberFormat::ToString(coins, "#,##0"), coins == 1 ? " coin a tap" : " coins a tap"));
}
