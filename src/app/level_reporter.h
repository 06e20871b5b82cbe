#pragma once
// Watches the game from outside and prints one line per level end, then a summary.
// A level end is counted when the next level loads: a reload of the same level means it failed.
// Each line also tells how many items of the level's row were counted as dropped (the first
// numItemsToSpawn items spawned; timed extras come after them) and how many frames the
// level-complete screen was on top.
// The game announces a start twice per level (load and game screen); repeats are harmless.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/scene/ref.h"

class DropItem;
namespace engine {
class Transform;
}

class LevelReporter {
public:
    struct LevelEnd {
        std::string name;
        int score, items, minScore;
        bool passed;
        double seconds;          // game time from the level's start to its end
    };

    explicit LevelReporter(std::FILE* out) : m_out(out) {}  // out null: nothing printed
    ~LevelReporter();
    void Attach();             // subscribes to the game's start event (call once the first scene is loaded)
    void BeforeFrame();        // notes the score while a level plays
    int levelEnds() const { return m_ends; }
    int passes() const { return m_passes; }
    const std::vector<LevelEnd>& ends() const { return m_endList; }  // in order
    void PrintSummary(long long frames) const;

private:
    void OnGameStarted();
    void WatchItems();  // notes new spawned items in spawn order, and which were counted
    std::FILE* m_out;
    bool m_attached = false;
    bool m_haveLevel = false;
    std::string m_name;
    int m_index = -1, m_items = 0, m_minScore = 0, m_lastScore = 0;
    bool m_playing = false;    // the level was seen running (not over)
    bool m_ended = false;      // the level-end sequence began
    double m_startTime = 0, m_endTime = 0, m_totalSeconds = 0;
    int m_ends = 0, m_passes = 0;
    std::vector<LevelEnd> m_endList;
    struct WatchedItem {
        engine::Ref<DropItem> item;
        bool counted = false;
    };
    std::vector<WatchedItem> m_itemsSeen;     // in spawn order
    std::unordered_set<int> m_known;  // instance ids of the objects in m_itemsSeen
    uint64_t m_scannedVersion = 0;             // structure version and items parent of the last look for new items
    const engine::Transform* m_scannedParent = nullptr;
    int m_completeFrames = 0;                 // frames with the level-complete screen on top
};
