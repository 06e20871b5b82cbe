#pragma once
// Use statistics: boot and session counters, install time and foreground time,
// kept in the store's use-statistics bucket. Times are UTC epoch milliseconds.
#include <cstdint>
#include <string_view>

namespace TBCore::SaveData {
class SaveDataManager;
}

namespace TBCore::Stats {

class UseStatsManager {
public:
    static constexpr std::int64_t MILLISECONDS_PER_DAY = 24LL * 60 * 60 * 1000;

    UseStatsManager();  // the session starts now

    // Counts this start; records the install time and version on the first one,
    // and restarts the per-version counters when the library version changed.
    void Initialise(SaveData::SaveDataManager& store);

    // Going to the background (true) adds the foreground time to the total;
    // coming back (false) counts a session and starts timing it.
    void DoOnApplicationPause(bool pause);

    void RecordANewPlay();  // +1 on the stored total and on the plays of this boot

    std::int64_t GetInstallTime() const;                 // epoch ms of the first run
    std::int64_t GetTimeSinceInstallMilliseconds() const;
    int GetDaysSinceInstall() const;                     // whole days
    std::int64_t GetAccumulativeSessionTime() const;     // stored total plus the running session, ms
    int GetBootCount() const;
    int GetBootCountThisVersion() const;
    int GetSessionCount() const;                         // returns to the foreground
    int GetSessionCountThisVersion() const;
    int GetTotalNumberOfPlays() const;
    int GetGamesPlayedThisBoot() const { return m_gamesPlayedThisBoot; }

private:
    void Increment(std::string_view key);

    SaveData::SaveDataManager* m_store = nullptr;
    std::int64_t m_sessionStartTime;
    int m_gamesPlayedThisBoot = 0;
    bool m_inBackground = false;
};

}  // namespace TBCore::Stats
