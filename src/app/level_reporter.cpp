#include "app/level_reporter.h"

#include "game/drop_items/drop_item.h"
#include "game/game_manager.h"
#include "game/screens/level_complete_screen.h"
#include "game/gameplay_events.h"
#include "game/level_settings.h"
#include "platform/runtime/time.h"
#include "platform/scene/transform.h"
#include "user_interface/screen_manager.h"

namespace {
// Add and Remove must use the same id: the destructor passes no callback, so the owner and this id
// are what name the subscription.
constexpr int kHandlerId = 0x1e7e1;
}

LevelReporter::~LevelReporter() {
    // The subscribed lambda holds `this`, so it must not outlive the reporter.
    if (m_attached) GameplayEvents::GameStarted.Remove(GameplayEvents::BasicDelegate(this, kHandlerId, nullptr));
}

void LevelReporter::Attach() {
    if (m_attached) return;
    m_attached = true;
    GameplayEvents::GameStarted.Add(GameplayEvents::BasicDelegate(this, kHandlerId, [this] { OnGameStarted(); }));
    // The first level may have started before the subscription existed; its settings being present
    // shows that, and the start is handled here instead.
    if (GameManager::HasInstance() && GameManager::Instance()->GetLevelSettings()) OnGameStarted();
}

void LevelReporter::BeforeFrame() {
    if (!m_haveLevel || !GameManager::HasInstance()) return;
    GameManager* gm = GameManager::Instance();
    // Copied each frame because OnGameStarted needs the old level's score at a time when the
    // manager already serves the next level.
    m_lastScore = gm->score();
    // The previous level's sequence may still be finishing when the next level starts: only a
    // change from playing to over counts as this level's end.
    if (!gm->gameOver()) m_playing = true;
    // m_ended latches, so m_endTime keeps the first frame seen as over and the frames of the end
    // sequence don't lengthen the level's time.
    if (!m_ended && m_playing && gm->gameOver()) {
        m_ended = true;
        m_endTime = engine::Time::timeAsDouble();
    }
    WatchItems();
    if (m_ended && TBUserInterface::ScreenManager::HasInstance()) {
        TBUserInterface::Screen* top = TBUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        if (top && dynamic_cast<LevelCompleteScreen*>(top)) ++m_completeFrames;
    }
}

void LevelReporter::WatchItems() {
    GameManager* gm = GameManager::Instance();
    engine::Transform* items = gm->dropItemsParent.get();
    // A new item under the parent is a structure change: without one, nothing new to see.
    const uint64_t version = engine::SceneObject::structureVersion();
    if (items && (version != m_scannedVersion || items != m_scannedParent)) {
        m_scannedVersion = version;
        m_scannedParent = items;
        for (int i = 0; i < items->childCount(); ++i) {
            engine::SceneObject* spawned = items->GetChild(i)->gameObject();
            if (!m_known.insert(spawned->GetInstanceID()).second) continue;
            // A spawned item's counted part may be a child of it (a breakable block's piece).
            m_itemsSeen.push_back({spawned->GetComponentInChildren<DropItem>(true), false});
        }
    }
    for (WatchedItem& watched : m_itemsSeen)
        if (!watched.counted)
            if (DropItem* item = watched.item.get(); item && item->itemAccountedFor()) watched.counted = true;
}

void LevelReporter::OnGameStarted() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (m_haveLevel && m_ended) {
        // The game decides: a passed level moves on, a failed one is loaded again.
        bool passed = gm->levels().size() > 1 ? gm->levelCounter() != m_index : m_lastScore >= m_minScore;
        double seconds = m_endTime - m_startTime;
        m_totalSeconds += seconds;
        ++m_ends;
        m_passes += passed;
        m_endList.push_back({m_name, m_lastScore, m_items, m_minScore, passed, seconds});
        int rowPlayed = 0;
        for (size_t i = 0; i < m_itemsSeen.size() && i < static_cast<size_t>(m_items); ++i) rowPlayed += m_itemsSeen[i].counted;
        if (m_out) {
            std::fprintf(m_out, "level %d %s: %d / %d, minimum %d, %s, %.2f s, row %d / %d dropped, complete screen %d frames\n", m_ends,
                         m_name.c_str(), m_lastScore, m_items, m_minScore, passed ? "passed" : "failed", seconds, rowPlayed, m_items,
                         m_completeFrames);
            std::fflush(m_out);
        }
    }
    LevelSettingsSO* settings = gm->GetLevelSettings();
    m_haveLevel = settings != nullptr;
    m_ended = false;
    m_playing = false;
    m_index = gm->levelCounter();
    m_name = settings ? settings->levelName() : "";
    m_items = settings ? settings->numItemsToSpawn : 0;
    m_minScore = settings ? settings->minScore : 0;
    m_lastScore = 0;
    m_startTime = engine::Time::timeAsDouble();
    m_itemsSeen.clear();
    m_known.clear();
    m_scannedParent = nullptr;
    m_completeFrames = 0;
}

// A level still running when the run stops is in none of the level counts, as ends are added only
// at the next start.
void LevelReporter::PrintSummary(long long frames) const {
    if (!m_out) return;
    // The run's own game time too: a scene without levels would otherwise report none.
    std::fprintf(m_out, "summary: %d level ends, %d passed, %d failed, %.2f game seconds in levels, %.2f in all, %lld frames\n", m_ends,
                 m_passes, m_ends - m_passes, m_totalSeconds, engine::Time::timeAsDouble(), frames);
    std::fflush(m_out);
}
