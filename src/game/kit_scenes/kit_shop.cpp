/*
 * Runs a small economy on three shared managers: the bank holds coins, the resources manager holds
 * gems, and the upgrade manager supplies the levels and values that set what a tap pays. Awake
 * subscribes to the managers' change events and registers the gems and upgrades, then Start reads
 * them for the first display. After that the button handlers change balances, and the events bring
 * gem and upgrade changes back to the trade button and tap label. Update separately watches for an
 * offline-earnings pop-up and reports how it ended.
 */
#include "game/kit_scenes/kit_shop.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "gameplay_kit/economy/resources_manager.h"
#include "gameplay_kit/economy/simple_bank.h"
#include "gameplay_kit/economy/upgrade_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/text/number_format.h"

ENGINE_REGISTER_TYPE(KitShop, "KitShop");

using TBGameplay::ResourcesManager;
using TBGameplay::SimpleBank;
using TBGameplay::UpgradeManager;

namespace {
// Groups thousands and keeps a lone zero: 1250 becomes "$1,250" and 0 becomes "$0".
std::string Dollars(std::int64_t amount) { return fmt::format("${}", engine::NumberFormat::ToString(amount, "#,##0")); }
}  // namespace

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

// Each listener captures a Ref rather than a bare this, and checks it before touching the shop.
// The tokens are kept so that OnDestroy can remove exactly these two listeners.
void KitShop::Awake() {
    engine::Ref<KitShop> self(this);
    m_resourceToken = ResourcesManager::ResourceValueChanged().Add([self](const std::string& id, std::int64_t value) {
        if (KitShop* shop = self.get(); shop && id == GEMS) shop->ShowGems(value);
    });
    // Any upgrade refreshes the tap label, not just TapPower. GetLevel counts from 0 while the
    // printed level counts from 1, so a stored level of 1 prints as "level 2".
    m_upgradeToken = UpgradeManager::UpgradeUpgraded().Add([self](const std::string& name) {
        KitShop* shop = self.get();
        if (!shop) return;
        shop->ShowTapLabel();
        UpgradeManager* upgrades = UpgradeManager::Instance();
        SimpleBank* bank = SimpleBank::Instance();
        if (upgrades && bank)
            shop->Print(fmt::format("bought {}, level {}, {} left", upgrades->GetName(name), upgrades->GetLevel(name) + 1,
                                    Dollars(bank->Money())));
    });

    // The managers outlive a reload of the scene: register once per run.
    ResourcesManager* resources = ResourcesManager::Instance();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // The listeners are already in place when this returns early, so OnDestroy has tokens to
    // remove either way.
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

// The display calls come before the combined check, so the tap label and trade button are still
// set when the bank is missing and the opening line cannot be printed.
void KitShop::Start() {
    SimpleBank* bank = SimpleBank::Instance();
    ResourcesManager* resources = ResourcesManager::Instance();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (resources && resources->IsRegistered(GEMS)) ShowGems(resources->GetResource(GEMS));
    ShowTapLabel();
    if (!bank || !resources || !upgrades || !resources->IsRegistered(GEMS)) return;
    std::string levels;  // as the buttons show them: the first level is 1
    for (const char* name : {TAP_UPGRADE, GEM_UPGRADE, IDLE_UPGRADE})
        if (upgrades->IsRegistered(name)) levels += fmt::format(", {} level {}", upgrades->GetName(name), upgrades->GetLevel(name) + 1);
    const std::int64_t gems = resources->GetResource(GEMS);
    Print(fmt::format("shop opens with {}, {} {}{}", Dollars(bank->Money()), gems, gems == 1 ? "gem" : "gems", levels));
}

// Works in two states. While m_popUp is set, it waits for that pop-up to start closing, reports
// once and forgets it; otherwise it searches the scene for a new offer and notes the bank balance
// at that moment.
void KitShop::Update() {
    SimpleBank* bank = SimpleBank::Instance();
    if (!bank) return;
    if (TBGameplay::OfflineEarningsPopUp* popUp = m_popUp.get()) {
        if (!popUp->closing()) return;
        // What was collected is read from the change in balance: $100 at the offer and $340 at
        // closing prints "collected $240", and no gain prints the other message.
        const std::int64_t collected = bank->Money() - m_moneyAtOffer;
        Print(collected > 0 ? fmt::format("collected {}", Dollars(collected))
                            : std::string("offline earnings closed without collecting"));
        m_popUp = nullptr;
        return;
    }
    auto* offer = engine::FindObjectOfType<TBGameplay::OfflineEarningsPopUp>();
    // A pop-up that is already closing is passed over; otherwise the one just reported could be
    // picked up again on the next frame while it is still in the scene.
    if (!offer || offer->closing()) return;
    m_popUp = offer;
    m_moneyAtOffer = bank->Money();
    Print(fmt::format("offline earnings pop-up offers {}", Dollars(offer->amount())));
}

void KitShop::OnTapPressed() {
    SimpleBank* bank = SimpleBank::Instance();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    ResourcesManager* resources = ResourcesManager::Instance();
    if (!bank || !upgrades || !resources) return;
    // Fractions are dropped, not rounded: an upgrade value of 2.9 pays 2 coins. ShowTapLabel
    // truncates the same way, so the label matches what is paid.
    bank->AddMoney(static_cast<std::int64_t>(std::trunc(upgrades->GetValue(TAP_UPGRADE, -1))));
    // The count goes up before the test, so gems come on taps 10, 20, 30 and so on. It belongs to
    // this component and starts at 0 with each new one.
    if (++m_taps % TAPS_PER_FIND == 0) resources->Add(GEMS, static_cast<std::int64_t>(std::trunc(upgrades->GetValue(GEM_UPGRADE, -1))));
}

void KitShop::OnTradePressed() {
    SimpleBank* bank = SimpleBank::Instance();
    ResourcesManager* resources = ResourcesManager::Instance();
    if (!bank || !resources) return;
    // Gems are spent before coins are paid, so a refused purchase leaves the bank untouched and
    // prints nothing.
    if (!resources->Purchase(GEMS, TRADE_GEMS)) return;
    bank->AddMoney(TRADE_COINS);
    Print(fmt::format("traded {} gems for {}, {} now", TRADE_GEMS, Dollars(TRADE_COINS), Dollars(bank->Money())));
}

void KitShop::Print(const std::string& what) const {
    std::printf("KitShop: %.2f s %s\n", static_cast<double>(engine::Time::time()), what.c_str());
    // Flushed at once so that the line shows immediately even when stdout is a buffered pipe or
    // file.
    std::fflush(stdout);
}

// Called from Start and on every change of the gem count, so the button goes off at 4 gems and on
// again at 5.
void KitShop::ShowGems(std::int64_t gems) {
    if (engine::Button* trade = m_tradeButton.get()) trade->setInteractable(gems >= TRADE_GEMS);
}

void KitShop::ShowTapLabel() {
    UpgradeManager* upgrades = UpgradeManager::HasInstance() ? UpgradeManager::Instance() : nullptr;
    engine::Text* label = m_tapLabel.get();
    if (!upgrades || !label || !upgrades->IsRegistered(TAP_UPGRADE)) return;
    // Tests the truncated amount for the singular, so a value of 1.8 reads "+1 coin a tap".
    auto coins = static_cast<std::int64_t>(std::trunc(upgrades->GetValue(TAP_UPGRADE, -1)));
    label->setText(fmt::format("+{}{}", engine::NumberFormat::ToString(coins, "#,##0"), coins == 1 ? " coin a tap" : " coins a tap"));
}
