#pragma once
// DroppedObjectsCounter: a trigger below the drop point that counts each item (tagged "DropItem")
// passing through it, once per item. When the count reaches the level's numItemsToSpawn it asks
// GameManager to complete the level (on every entry from then on; repeats are ignored there).
//
// So that every level ends, items that can never pass it count as dropped too: an item a kill
// zone destroys first, an item let go by its belt that has not passed within LOST_AFTER_SECONDS,
// and the items a spawner cannot make (its template is missing). A level with no items at all ends
// in the counter's first frame.
#include "core/base_behaviour.h"

class DropItem;

class DroppedObjectsCounter : public TBCore::BaseBehaviour {
public:
    static constexpr float LOST_AFTER_SECONDS = 10.0f;  // let go and not through the counter by then: lost

    void OnTriggerEnter(engine::Collider* other) override;
    void CountItem(DropItem* item);   // an item that will never pass (destroyed, lost): counted once, then the end test
    void CountUnmade(int items);      // items a spawner could not make; the end test runs in the next frame
    void Update() override;
    static DroppedObjectsCounter* OfLevel();  // the loaded level's counter, or null

    int counter() const { return m_counter; }  // distinct items seen
    static void Reflect(engine::TypeBuilder<DroppedObjectsCounter>& t);

private:
    void TestLevelEnd();

    int m_counter = 0;
    bool m_testPending = false;
    bool m_checkedItemCount = false;
    bool m_reportedNoSettings = false;
};
