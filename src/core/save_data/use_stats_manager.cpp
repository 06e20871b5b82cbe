/*
 * Keeps the use counters and times as values in the save store, so they last between runs once the
 * store is saved. Initialise supplies the store; until then pauses are ignored and getters of
 * stored values return 0. Foreground time is built from m_sessionStartTime and m_inBackground: a
 * pause adds the elapsed span to the stored total, and a return starts a new span.
 */
#include "core/save_data/use_stats_manager.h"

#include <limits>

#include "core/save_data/buckets.h"
#include "core/save_data/embeded_version.h"
#include "core/save_data/save_data_manager.h"
#include "platform/runtime/clock.h"

namespace TBCore::Stats {

using SaveData::BucketUseStats;

namespace {
// A stored total may hold anything: the sum stops at the int64 limits instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // Overflow needs two operands of the same sign, so the sign of b alone tells which limit was
    // passed: the largest value plus 1 stays the largest value.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}
}  // namespace

// Timing starts at construction, so the first span also covers the time before Initialise.
UseStatsManager::UseStatsManager() : m_sessionStartTime(engine::Clock::NowEpochMilliseconds()) {}

// Counters stop at the largest int instead of wrapping to a negative number.
void UseStatsManager::Increment(std::string_view key) {
    // There is no null check here: callers must make sure that m_store is set.
    const int count = m_store->GetInt(key, "", 0);
    m_store->SetInt(key, "", count < std::numeric_limits<int>::max() ? count + 1 : count);
}

void UseStatsManager::Initialise(SaveData::SaveDataManager& store) {
    m_store = &store;
    // Zero means "not recorded yet", so later starts keep the first time.
    if (store.GetLong(BucketUseStats::STATS_INSTALL_TIME, "", 0) == 0) {
        store.SetLong(BucketUseStats::STATS_INSTALL_TIME, "", engine::Clock::NowEpochMilliseconds());
    }
    Increment(BucketUseStats::STATS_BOOT_COUNT);
    Increment(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION);
    if (store.GetString(BucketUseStats::CURRENT_INSTALL_VERSION, "", "") != EmbededVersion::VERSION) {
        store.SetInt(BucketUseStats::STATS_SESSION_COUNT_THIS_VERSION, "", 0);
        store.SetInt(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "", 0);
        store.SetString(BucketUseStats::CURRENT_INSTALL_VERSION, "", EmbededVersion::VERSION);
    }
    // Written only while empty, so a later version change leaves the first recorded version in
    // place.
    if (store.GetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, "", "").empty()) {
        store.SetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, "", EmbededVersion::VERSION);
    }
}

void UseStatsManager::DoOnApplicationPause(bool pause) {
    if (m_store == nullptr) return;
    const std::int64_t now = engine::Clock::NowEpochMilliseconds();
    if (pause) {
        m_store->SetLong(BucketUseStats::STATS_SESSION_FINISHED_TIME_STAMP, "", now);
        // A second pause without a return in between adds no time again.
        if (!m_inBackground) {
            const std::int64_t total = m_store->GetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, "", 0);
            // With a stored total of 5000, a start at 10000 and a pause at 13000, the new total is
            // 8000.
            m_store->SetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, "", SaturatingAdd(total, now - m_sessionStartTime));
        }
        m_inBackground = true;
    } else {
        Increment(BucketUseStats::STATS_SESSION_COUNT);
        Increment(BucketUseStats::STATS_SESSION_COUNT_THIS_VERSION);
        m_sessionStartTime = now;
        m_inBackground = false;
    }
}

void UseStatsManager::RecordANewPlay() {
    // Plays of this boot live in memory and count even without a store.
    if (m_gamesPlayedThisBoot < std::numeric_limits<int>::max()) ++m_gamesPlayedThisBoot;
    if (m_store != nullptr) Increment(BucketUseStats::TOTAL_NUMBER_OF_PLAYS);
}

std::int64_t UseStatsManager::GetInstallTime() const {
    return m_store != nullptr ? m_store->GetLong(BucketUseStats::STATS_INSTALL_TIME, "", 0) : 0;
}

std::int64_t UseStatsManager::GetTimeSinceInstallMilliseconds() const {
    const std::int64_t installed = GetInstallTime();
    // An unrecorded install time gives 0, not the whole time since the epoch. The smallest int64
    // has no positive counterpart, so negating it would overflow; the largest value stands in.
    return installed == 0 ? 0 : SaturatingAdd(engine::Clock::NowEpochMilliseconds(), installed == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -installed);
}

int UseStatsManager::GetDaysSinceInstall() const {
    // Integer division drops the part day: 36 hours is 129600000 / 86400000, which gives 1.
    return static_cast<int>(GetTimeSinceInstallMilliseconds() / MILLISECONDS_PER_DAY);
}

std::int64_t UseStatsManager::GetAccumulativeSessionTime() const {
    if (m_store == nullptr) return 0;
    std::int64_t total = m_store->GetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, "", 0);
    // In the background the stored total already includes the last span, so adding it again would
    // count it twice.
    if (!m_inBackground) total = SaturatingAdd(total, engine::Clock::NowEpochMilliseconds() - m_sessionStartTime);
    return total;
}

int UseStatsManager::GetBootCount() const {
    return m_store != nullptr ? m_store->GetInt(BucketUseStats::STATS_BOOT_COUNT, "", 0) : 0;
}
int UseStatsManager::GetBootCountThisVersion() const {
    return m_store != nullptr ? m_store->GetInt(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "", 0) : 0;
}
int UseStatsManager::GetSessionCount() const {
    return m_store != nullptr ? m_store->GetInt(BucketUseStats::STATS_SESSION_COUNT, "", 0) : 0;
}
int UseStatsManager::GetSessionCountThisVersion() const {
    return m_store != nullptr ? m_store->GetInt(BucketUseStats::STATS_SESSION_COUNT_THIS_VERSION, "", 0) : 0;
}
int UseStatsManager::GetTotalNumberOfPlays() const {
    return m_store != nullptr ? m_store->GetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS, "", 0) : 0;
}

}  // namespace TBCore::Stats
