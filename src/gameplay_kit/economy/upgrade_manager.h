#pragma once
// UpgradeManager: the registered upgrades, their levels (kept in the save store under
// "upgrade_manager_upgrade" with the upgrade's name as sub key) and the offline earnings: one
// upgrade's value is the money earned per minute away; on pause the time is stamped
// ("while_away_time_stamp"), and on return after more than a minute the offline-earnings pop-up
// offers up to two hours of it. Calls naming an upgrade that is not registered log one error line,
// change nothing and give the neutral value (0, "").
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/events/event_list.h"
#include "core/singleton/mono_singleton.h"
#include "gameplay_kit/economy/upgrade_data.h"
#include "platform/scene/ref.h"

namespace TBGameplay {

class UpgradeManager : public TBCore::MonoSingleton<UpgradeManager> {
public:
    static constexpr int MIN_TIME_AWAY = 60;     // seconds away at or below which nothing is offered
    static constexpr int MAX_TIME_AWAY = 7200;   // the most seconds that earn (two hours)
    static constexpr const char* UPGRADE_KEY = "upgrade_manager_upgrade";
    static constexpr const char* PURCHASED_KEY = "upgrade_purchased";
    static constexpr const char* TIME_STAMP_KEY = "while_away_time_stamp";
    using StringDelegate = std::function<void(const std::string& text)>;

    static TBCore::Events::EventList<const std::string&>& UpgradeUpgraded();  // static: outlives every manager
    static void SendUpgradeUpgraded(const std::string& upgradeName);

    void Register(const std::string& name, UpgradeData* upgradeData);
    void RegisterOfflineEarnings(const std::string& name, UpgradeData* upgradeData);  // its value: money per minute away
    void Configure(bool useLocalisedStrings);  // after every Register: starts the pause handling and checks once
    bool Localised() const { return m_useLocalisedStrings; }
    bool IsRegistered(const std::string& upgradeName) const { return m_upgradeIndex.count(upgradeName) != 0; }

    int GetLevel(const std::string& upgradeName) const;
    std::int64_t GetCost(const std::string& upgradeName, int level) const;  // level < 0: the current level
    float GetValue(const std::string& upgradeName, int level) const;
    std::string GetValueFormatted(const std::string& upgradeName, int level) const;
    std::string GetCostFormatted(const std::string& upgradeName, int level) const;  // "#,##0" in the asset's cost format: $1,234
    std::string GetName(const std::string& upgradeName) const;
    void Upgrade(const std::string& upgradeName);  // one level up, saved, announced; takes no money

    // Seconds between the stamp and now, both epoch seconds held in the store's 32-bit integer.
    // Reckoned modulo 2^32, so it stays right across January 2038, when the stamp wraps.
    static std::int64_t SecondsAway(std::int32_t stamp, std::int64_t nowSeconds);
    static std::int32_t StampOf(std::int64_t nowSeconds);  // now as the stored 32-bit stamp (the plain value until 2038)

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<UpgradeManager>& t);

protected:
    void Init() override {}

private:
    const UpgradeData* DataOf(const std::string& upgradeName, const char* call) const;  // null (and the error line) when unknown
    int LevelFor(const std::string& upgradeName, int level) const;
    void OnPause(bool paused);
    void CheckOfflineEarnings();

    std::map<std::string, int> m_upgradeIndex;
    std::vector<int> m_upgradeLevel;
    std::vector<engine::Ref<UpgradeData>> m_upgradeData;
    int m_nUpgrades = 0;
    bool m_useLocalisedStrings = false;
    std::string m_offlineEarningsKey;
    bool m_initialised = false;
    float m_minTimeAway = 0.0f;
    float m_maxTimeAway = 0.0f;
    int m_pauseToken = 0;
};

}  // namespace TBGameplay
