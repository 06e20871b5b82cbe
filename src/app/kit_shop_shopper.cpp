#include "app/kit_shop_shopper.h"

#include "game/kit_scenes/kit_shop.h"
#include "gameplay_kit/economy/offline_earnings_pop_up.h"
#include "gameplay_kit/economy/upgrade_button.h"
#include "platform/input/input_driver.h"
#include "platform/engine/engine.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace {

// The first interactable button on the object or below it, or null.
engine::Button* UsableButton(const engine::SceneObject* root) {
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
        if (b->interactable()) return b;
    return nullptr;
}

engine::Button* Choose(KitShop* shop) {
    // An open pop-up ends the choice even when it has no usable button: the null result means no
    // tap, not a tap on the shop behind it.
    if (auto* popup = engine::FindObjectOfType<TBGameplay::OfflineEarningsPopUp>(); popup && !popup->closing())
        return UsableButton(popup->gameObject());
    for (auto* upgrade : engine::FindObjectsOfType<TBGameplay::UpgradeButton>())
        if (engine::Button* buy = UsableButton(upgrade->gameObject())) return buy;
    if (engine::Button* trade = shop->tradeButton(); trade && trade->interactable()) return trade;
    return shop->tapButton();
}

}  // namespace

void KitShopShopper::Update() {
    if (!engine::Engine::Exists() || engine::Time::time() < m_nextTap) return;
    // Looked for again only when the scenes' structure changed: in a level there is none, and a
    // search of the whole scene every frame would cost more than the level.
    if (engine::SceneObject::structureVersion() != m_shopVersion) {
        m_shopVersion = engine::SceneObject::structureVersion();
        m_shop = engine::FindObjectOfType<KitShop>();
    }
    KitShop* shop = m_shop.get();
    if (!shop) return;
    m_nextTap = engine::Time::time() + TAP_INTERVAL;
    engine::Button* target = Choose(shop);
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::InputDriver::Tap(rect->screenRect().center());
    ++m_taps;
}
