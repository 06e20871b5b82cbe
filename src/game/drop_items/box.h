#pragma once
// Box: the open box that rides the box belt and counts the items in it. An item (tagged "DropItem")
// entering its trigger volume raises the score, one leaving lowers it, once per item collider,
// until the box passes the trigger named "BoxDisabler"; from then on it changes the score no more.
// Leaving a belt's volume does not stop it (it keeps the last belt's velocity), and a
// "BlockDisabler" trigger does not release it.
#include "game/conveyor/conveyer_belt_item.h"

class Box : public ConveyerBeltItem {
public:
    static constexpr const char* BOX_DISABLER_NAME = "BoxDisabler";

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    bool ballInputTracked() const { return m_ballInputTracked; }  // still changes the score
    static void Reflect(engine::TypeBuilder<Box>& t);

private:
    bool m_ballInputTracked = true;
};
