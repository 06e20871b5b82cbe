#pragma once
// Experience: walks an experience table (ExpData). GiveXP adds XP and gains at most one level a call;
// excess XP stays, so the next grant (even of 0) may gain the next level. In accumulative mode (the
// default) XP is a running total against cumulative targets, otherwise it restarts at each level.
//   { "type": "Experience", "m_xpData": "asset:experience/League", "m_accumulativeXP": true }
// The top level (the table's last entry) is final: reaching its target gains nothing more. An empty
// or missing table, a level outside it and a zero-width level all give defined answers (see the
// kit's decisions page).
#include "core/base_behaviour.h"
#include "gameplay_kit/progression/exp_data.h"
#include "platform/scene/ref.h"

namespace TBGameplay {

class Experience : public TBCore::BaseBehaviour {
public:
    void Awake() override;                   // Init(0, 0) unless already initialised

    void Init(int level, int currentXP);     // a level outside the table is brought inside it (error line)
    bool GiveXP(int xp);                     // true when a level was gained
    int GetReward(int level) const;          // 0 outside the table

    int Level() const { return m_level; }
    int CurrentXP() const { return m_currentXP; }
    int MaxLevel() const { return m_maxLevel; }
    float CurrentXPNormalized() const;       // progress in the level, not clamped (above 1 past the target)
    bool IsInitialized() const { return m_initialized; }

    void SetXPData(ExpData* data) { m_xpData = data; }
    void SetAccumulative(bool accumulative) { m_accumulativeXP = accumulative; }
    static void Reflect(engine::TypeBuilder<Experience>& t);

private:
    int TargetOf(int level) const;           // nextLevelXP of that entry; 0 outside the table

    engine::Ref<ExpData> m_xpData;
    bool m_accumulativeXP = true;
    bool m_initialized = false;
    int m_level = 0;
    int m_currentXP = 0;
    int m_currentXPTarget = 0;
    int m_lastXPTarget = 0;
    int m_maxLevel = 0;
};

}  // namespace TBGameplay
