/*
 * Keeps an upgrade's texts and button state in step with the upgrade manager and the bank, and
 * turns a press into a purchase. UpdateUI is the shared refresh: it runs at Start, when the
 * balance is announced and after a successful press, and it leaves the price in m_upgradeCost.
 * OnPressed pays that stored price, raises the level, refreshes and then starts the press
 * animation, so a refresh has to come before a press for the price to be current.
 */
#include "gameplay_kit/economy/upgrade_button.h"

#include "core/facade/tamber.h"
#include "gameplay_kit/economy/simple_bank.h"
#include "gameplay_kit/economy/upgrade_manager.h"
#include "platform/runtime/log.h"
#include "platform/text/number_format.h"

ENGINE_REGISTER_TYPE(TBGameplay::UpgradeButton, "UpgradeButton");

namespace TBGameplay {

void UpgradeButton::Reflect(engine::TypeBuilder<UpgradeButton>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_levelString", &UpgradeButton::m_levelString)
        .Field("m_level", &UpgradeButton::m_level)
        .Field("m_cost", &UpgradeButton::m_cost)
        .Field("m_name", &UpgradeButton::m_name)
        .Field("m_value", &UpgradeButton::m_value)
        .Field("m_button", &UpgradeButton::m_button)
        .Field("m_type", &UpgradeButton::m_type)
        .Field("m_FTUEUpgradeArrow", &UpgradeButton::m_FTUEUpgradeArrow)
        .Field("m_disabledOverlay", &UpgradeButton::m_disabledOverlay)
        .Field("m_uiAnimatorOnPressedAnim", &UpgradeButton::m_uiAnimatorOnPressedAnim)
        .Field("m_uiAnimatorDisableAnim", &UpgradeButton::m_uiAnimatorDisableAnim)
        .Field("m_uiAnimatorDefaultAnim", &UpgradeButton::m_uiAnimatorDefaultAnim)
        .Field("m_uiAnimator", &UpgradeButton::m_uiAnimator)
        .Method("OnPressed", &UpgradeButton::OnPressed)
        .Method("OnReEnable", &UpgradeButton::OnReEnable)
        .Method("UpdateUI", &UpgradeButton::UpdateUI);
}

void UpgradeButton::Awake() {
    // The event is static and can outlive this button, so the listener holds a Ref and checks it
    // rather than capturing a bare this.
    engine::Ref<UpgradeButton> self(this);
    m_moneyToken = SimpleBank::MoneyValueChanged().Add([self](std::int64_t) {
        if (UpgradeButton* button = self.get()) button->UpdateUI();
    });
}

void UpgradeButton::OnDestroy() {
    // Token 0 means not subscribed, which covers a button destroyed before Awake ran.
    if (m_moneyToken) SimpleBank::MoneyValueChanged().Remove(m_moneyToken);
    m_moneyToken = 0;
}

void UpgradeButton::Start() { UpdateUI(); }

bool UpgradeButton::HasAnimations() const {
    return !m_uiAnimatorOnPressedAnim.empty() && !m_uiAnimatorDisableAnim.empty() && !m_uiAnimatorDefaultAnim.empty();
}

bool UpgradeButton::HasTexts() const {
    // m_value is not tested here because it is optional; UpdateUI skips it when unset.
    if (m_level && m_cost && m_name && m_button) return true;
    engine::Log::Error("UpgradeButton on \"{}\": the level, cost and name texts and the button must all be set", gameObject()->name());
    return false;
}

void UpgradeButton::UpdateUI() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    SimpleBank* bank = SimpleBank::Instance();
    if (!upgrades || !bank || !HasTexts()) return;
    if (!upgrades->IsRegistered(m_type)) {
        engine::Log::Error("UpgradeButton on \"{}\": no upgrade \"{}\" is registered", gameObject()->name(), m_type);
        return;
    }
    // Levels count purchases from 0, while the player sees them from 1: with no purchase made,
    // "Level {0}" becomes "Level 1".
    int shownLevel = upgrades->GetLevel(m_type) + 1;
    // The -1 asks for the current level, whose cost is the price of the next purchase. OnPressed
    // and the end of the press animation both read this stored value.
    m_upgradeCost = upgrades->GetCost(m_type, -1);
    m_cost->setText(upgrades->GetCostFormatted(m_type, -1));
    if (engine::Text* value = m_value.get()) value->setText(upgrades->GetValueFormatted(m_type, -1));
    m_name->setText(upgrades->GetName(m_type));
    m_level->setText(engine::NumberFormat::Format(m_levelString, shownLevel));

    // Strictly less: a balance equal to the cost does not make the upgrade affordable here.
    bool affordable = m_upgradeCost < bank->Money();
    m_button->setInteractable(affordable);
    if (m_uiAnimator && HasAnimations())
        m_uiAnimator->PlayAnimation(affordable ? m_uiAnimatorDefaultAnim : m_uiAnimatorDisableAnim, nullptr, 0.0f, false);
    if (engine::SceneObject* overlay = m_disabledOverlay.get()) overlay->SetActive(!affordable);
    // The hint arrow shows until the first purchase of this upgrade is recorded in the store, and
    // then stays hidden in later sessions too.
    if (engine::SceneObject* arrow = m_FTUEUpgradeArrow.get())
        arrow->SetActive(affordable && !TBCore::Tamber::GetBool(UpgradeManager::PURCHASED_KEY, false, m_type));
}

void UpgradeButton::OnPressed() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    SimpleBank* bank = SimpleBank::Instance();
    if (!upgrades || !bank) return;
    // Checked before paying: an unknown upgrade must not take the money.
    if (!upgrades->IsRegistered(m_type)) {
        engine::Log::Error("UpgradeButton on \"{}\": no upgrade \"{}\" is registered", gameObject()->name(), m_type);
        return;
    }
    // On success the bank announces the new balance before the level has risen, so a refresh
    // triggered by that still shows the old level and price. The explicit UpdateUI below brings in
    // the new ones.
    if (!bank->Purchase(m_upgradeCost)) {
        if (m_button) m_button->setInteractable(false);
        return;
    }
    upgrades->Upgrade(m_type);
    // Written on the first purchase and skipped afterwards. It has to precede UpdateUI, which
    // reads it to hide the arrow.
    if (!TBCore::Tamber::GetBool(UpgradeManager::PURCHASED_KEY, false, m_type)) TBCore::Tamber::SetBool(UpgradeManager::PURCHASED_KEY, true, m_type);
    UpdateUI();
    PlayAfterPress();
}

void UpgradeButton::PlayAfterPress() {
    if (!m_uiAnimator || !HasAnimations()) return;
    engine::Ref<UpgradeButton> self(this);
    // Started after UpdateUI, so the press animation follows the resting one that the refresh
    // began, and m_upgradeCost already holds the next price. With 50 left and a next price of 80,
    // the callback ends on the disabled animation. The button or bank may be gone by then, hence
    // the checks inside.
    m_uiAnimator->PlayAnimation(m_uiAnimatorOnPressedAnim, [self] {
        UpgradeButton* button = self.get();
        SimpleBank* bank = SimpleBank::Instance();
        if (!button || !bank || !button->m_uiAnimator) return;
        // Here a balance equal to the cost counts as affordable, unlike the refresh's rule.
        bool below = bank->Money() < button->m_upgradeCost;
        button->m_uiAnimator->PlayAnimation(below ? button->m_uiAnimatorDisableAnim : button->m_uiAnimatorDefaultAnim);
    });
}

}  // namespace TBGameplay
