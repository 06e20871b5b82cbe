/*
 * Tracks level and XP against a table of per-level targets. Init caches the table size and the
 * targets on both sides of the current level; GiveXP moves them along as levels are gained, and
 * CurrentXPNormalized reads them to give progress. Awake runs Init only if nobody has done so yet,
 * so an earlier Init keeps its level and XP.
 */
#include "gameplay_kit/progression/experience.h"

#include <algorithm>
#include <cstdint>

#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

ENGINE_REGISTER_TYPE(TBGameplay::Experience, "Experience");

namespace TBGameplay {

namespace {

// XP sums stop at the ends of the 32-bit range instead of wrapping round to a debt.
int ClampedSum(long long a, long long b) {
    // Added in 64 bits, so the sum itself cannot overflow before it is clamped.
    const long long sum = a + b;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

void Experience::Reflect(engine::TypeBuilder<Experience>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_xpData", &Experience::m_xpData)
        .Field("m_accumulativeXP", &Experience::m_accumulativeXP);
}

void Experience::Awake() {
    if (!m_initialized) Init(0, 0);
}

int Experience::TargetOf(int level) const {
    const ExpData* data = m_xpData.get();
    if (!data || level < 0 || level >= static_cast<int>(data->levelData.size())) return 0;
    return data->levelData[static_cast<size_t>(level)].nextLevelXP;
}

void Experience::Init(int level, int currentXP) {
    const ExpData* data = m_xpData.get();
    // Cached here, so a table swapped in through SetXPData needs another Init to refresh the size.
    m_maxLevel = data ? static_cast<int>(data->levelData.size()) : 0;
    if (!data) engine::Log::Error("Experience on {}: no experience table (m_xpData)", gameObject()->name());
    // An empty or missing table gives top = 0, which leaves level 0 as the one accepted level.
    const int top = std::max(m_maxLevel - 1, 0);
    if (level < 0 || level > top) {
        engine::Log::Error("Experience on {}: level {} is outside the table (0 to {}), using {}", gameObject()->name(), level, top,
                           std::clamp(level, 0, top));
        level = std::clamp(level, 0, top);
    }
    m_level = level;
    m_currentXP = currentXP;
    m_currentXPTarget = TargetOf(level);
    m_lastXPTarget = level > 0 ? TargetOf(level - 1) : 0;
    m_initialized = true;
}

bool Experience::GiveXP(int xp) {
    // A negative grant lowers the XP but never the level.
    m_currentXP = ClampedSum(m_currentXP, xp);
    if (m_currentXP < m_currentXPTarget) return false;
    if (m_level >= m_maxLevel - 1) return false;  // the top level: there is no level beyond it to gain
    // With targets 100 and 250, a grant of 120 from zero reaches level 1 with 20 XP left over; in
    // accumulative mode it stays 120. The target is widened before negation because the lowest int
    // has no positive counterpart.
    if (!m_accumulativeXP) m_currentXP = ClampedSum(m_currentXP, -static_cast<long long>(m_currentXPTarget));
    m_level += 1;
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = TargetOf(m_level);
    return true;
}

int Experience::GetReward(int level) const {
    const ExpData* data = m_xpData.get();
    if (!data || level < 0 || level >= static_cast<int>(data->levelData.size())) return 0;
    return data->levelData[static_cast<size_t>(level)].reward;
}

float Experience::CurrentXPNormalized() const {
    // Accumulative progress is measured from the previous target: 120 XP between 100 and 250 gives
    // 20 / 150, about 0.13.
    const long long done = m_accumulativeXP ? static_cast<long long>(m_currentXP) - m_lastXPTarget : m_currentXP;
    const long long width = m_accumulativeXP ? static_cast<long long>(m_currentXPTarget) - m_lastXPTarget : m_currentXPTarget;
    if (width == 0) return 1.0f;  // a level that needs no XP is complete
    return static_cast<float>(done) / static_cast<float>(width);
}

}  // namespace TBGameplay
