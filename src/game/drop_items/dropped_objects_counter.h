#pragma once
// DroppedObjectsCounter: a trigger below the drop point that counts each item (tagged "DropItem")
// passing through it, once per item. When the count reaches the level's numItemsToSpawn it asks
// GameManager to complete the level (on every entry from then on; repeats are ignored there).
#include "core/base_behaviour.h"

class DroppedObjectsCounter : public TBCore::BaseBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    int counter() const { return m_counter; }  // distinct items seen
    static void Reflect(engine::TypeBuilder<DroppedObjectsCounter>& t);

private:
    int m_counter = 0;
    bool m_reportedNoSettings = false;
};
