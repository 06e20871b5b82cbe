#pragma once
// UpgradeButton: shows one registered upgrade (level, cost, benefit, name) and buys its next level
// with the bank's money. It refreshes on every change of the balance; it counts as affordable only
// while the balance is strictly above the cost.
#include <cstdint>
#include <string>

#include "core/base_behaviour.h"
#include "core/ui/ui_animator.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace TBGameplay {

class UpgradeButton : public TBCore::BaseBehaviour {
public:
    void Awake() override;      // follows the bank's balance
    void Start() override;      // first refresh
    void OnDestroy() override;

    void UpdateUI();            // texts, interactable flag, animation, overlay and hint arrow
    void OnReEnable() { UpdateUI(); }
    void OnPressed();           // pays the shown cost, then upgrades
    bool HasAnimations() const;
    std::int64_t upgradeCost() const { return m_upgradeCost; }
    const std::string& type() const { return m_type; }
    static void Reflect(engine::TypeBuilder<UpgradeButton>& t);

private:
    bool HasTexts() const;      // logs the error line when a required reference is missing
    void PlayAfterPress();

    std::string m_levelString = "Level {0}";
    engine::Ref<engine::Text> m_level, m_cost, m_name;
    engine::Ref<engine::Text> m_value;                  // optional
    engine::Ref<engine::Button> m_button;
    std::string m_type;                                 // the registered upgrade shown
    engine::Ref<engine::SceneObject> m_FTUEUpgradeArrow;  // optional
    engine::Ref<engine::SceneObject> m_disabledOverlay;   // optional
    std::string m_uiAnimatorOnPressedAnim, m_uiAnimatorDisableAnim, m_uiAnimatorDefaultAnim;
    engine::Ref<TBCore::UI::UIAnimator> m_uiAnimator;   // optional
    std::int64_t m_upgradeCost = 0;
    int m_moneyToken = 0;
};

}  // namespace TBGameplay
