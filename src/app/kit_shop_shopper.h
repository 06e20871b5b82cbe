#pragma once
// KitShopShopper: the built-in player of the kit's shop scene. Every few tenths of a second it taps
// one button through the real input path: the offline-earnings pop-up's collect button when the
// pop-up is up, else the first upgrade it can buy, else the gem trade when it has enough gems, else
// the coin button. It does nothing in scenes without a shop.
//   KitShopShopper shopper; for (;;) { shopper.Update(); engine.Step(); }
#include <cstdint>

#include "platform/scene/ref.h"

class KitShop;

class KitShopShopper {
public:
    static constexpr float TAP_INTERVAL = 0.25f;  // seconds of game time between taps

    void Update();           // once per frame, before Engine::Step
    int taps() const { return m_taps; }

private:
    float m_nextTap = 0.5f;  // the first tap waits for the scene to settle
    int m_taps = 0;
    engine::Ref<KitShop> m_shop;       // the shop found at m_shopVersion
    uint64_t m_shopVersion = ~0ull;    // SceneObject::structureVersion() of the last search
};
