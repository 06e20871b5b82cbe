/*
 * Holds upgrade levels and their data in parallel vectors found through a name-to-index map, and
 * works out how long the player was away. Register loads each saved level, Configure then opens
 * the pause handling, and Upgrade saves and announces each new level. The getters go through
 * DataOf, which validates the name, and then LevelFor, which resolves a negative level to the
 * current one. Pausing writes a time stamp; Configure and resuming compare it with the clock and
 * may show the offline-earnings pop-up.
 */
#include "gameplay_kit/economy/upgrade_manager.h"

#include <limits>

#include "core/events/core_events.h"
#include "core/facade/tamber.h"
#include "core/ui/pop_up_base.h"
#include "gameplay_kit/economy/offline_earnings_pop_up.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER_TYPE(TBGameplay::UpgradeManager, "UpgradeManager");

namespace TBGameplay {

void UpgradeManager::Reflect(engine::TypeBuilder<UpgradeManager>& t) { t.Base<TBCore::BaseBehaviour>(); }

TBCore::Events::EventList<const std::string&>& UpgradeManager::UpgradeUpgraded() {
    // Built on first use, so listeners can subscribe before a manager exists.
    static TBCore::Events::EventList<const std::string&> s_event;
    return s_event;
}

void UpgradeManager::SendUpgradeUpgraded(const std::string& upgradeName) {
    if (UpgradeUpgraded().HasListeners()) UpgradeUpgraded().Send(upgradeName);
}

void UpgradeManager::Awake() {
    // The base class must run first: it settles which instance stays, and the enabled() test below
    // relies on its result.
    TBCore::MonoSingleton<UpgradeManager>::Awake();
    if (!enabled()) return;  // a duplicate, on its way out
    // The start-up component's high-priority pause comes before it writes and flushes the store,
    // so the stamp taken here is on disk when the application goes to the background.
    engine::Ref<UpgradeManager> self(this);
    m_pauseToken = TBCore::Events::CoreEvents::highPriorityOnApplicationPause().Add([self](bool paused) {
        if (UpgradeManager* manager = self.get()) manager->OnPause(paused);
    });
}

void UpgradeManager::OnDestroy() {
    // A duplicate left Awake before subscribing, so its token is still 0 and nothing is removed.
    if (m_pauseToken) TBCore::Events::CoreEvents::highPriorityOnApplicationPause().Remove(m_pauseToken);
    m_pauseToken = 0;
}

void UpgradeManager::Register(const std::string& name, UpgradeData* upgradeData) {
    if (IsRegistered(name)) {
        engine::Log::Error("UpgradeManager.Register: the upgrade \"{}\" is already registered", name);
        return;
    }
    if (!upgradeData) {
        engine::Log::Error("UpgradeManager.Register: the upgrade \"{}\" has no upgrade data", name);
        return;
    }
    // The index is the position the next two push calls fill, so the map, both vectors and
    // m_nUpgrades must change together. Entries are not removed in this class, which keeps stored
    // indices valid.
    m_upgradeIndex[name] = m_nUpgrades;
    // The name is the sub key of the saved level, so registering an upgrade under a new name
    // starts it again at 0.
    m_upgradeLevel.push_back(TBCore::Tamber::GetInt(UPGRADE_KEY, 0, name));
    m_upgradeData.emplace_back(upgradeData);
    ++m_nUpgrades;
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, UpgradeData* upgradeData) {
    // The limits stay 0 until this call; CheckOfflineEarnings returns on an empty key before
    // reading them.
    m_minTimeAway = static_cast<float>(MIN_TIME_AWAY);
    m_maxTimeAway = static_cast<float>(MAX_TIME_AWAY);
    m_offlineEarningsKey = name;
    Register(name, upgradeData);
}

void UpgradeManager::Configure(bool useLocalisedStrings) {
    m_useLocalisedStrings = useLocalisedStrings;
    m_initialised = true;
    if (m_offlineEarningsKey.empty())
        engine::Log::Warning("UpgradeManager.Configure: no offline-earnings upgrade is registered; nothing is earned while away");
    // Covers the time since the stamp left by an earlier run. The offline upgrade must be
    // registered by now, or this check finds no key and returns.
    CheckOfflineEarnings();
}

// The call argument is the public method's name, used in the error line. Null has two causes: an
// unknown name, or an asset that no longer exists although its index does.
const UpgradeData* UpgradeManager::DataOf(const std::string& upgradeName, const char* call) const {
    auto it = m_upgradeIndex.find(upgradeName);
    if (it == m_upgradeIndex.end()) {
        engine::Log::Error("UpgradeManager.{}: no upgrade \"{}\" is registered", call, upgradeName);
        return nullptr;
    }
    const UpgradeData* data = m_upgradeData[static_cast<size_t>(it->second)].get();
    if (!data) engine::Log::Error("UpgradeManager.{}: the data of the upgrade \"{}\" is gone", call, upgradeName);
    return data;
}

int UpgradeManager::LevelFor(const std::string& upgradeName, int level) const {
    // The at() lookup throws on an unknown name, so callers check the name first, through
    // IsRegistered or DataOf. A level of 0 or more passes through unchanged, which allows asking
    // about levels not yet reached.
    return level < 0 ? m_upgradeLevel[static_cast<size_t>(m_upgradeIndex.at(upgradeName))] : level;
}

int UpgradeManager::GetLevel(const std::string& upgradeName) const {
    if (!IsRegistered(upgradeName)) {
        engine::Log::Error("UpgradeManager.GetLevel: no upgrade \"{}\" is registered", upgradeName);
        return 0;
    }
    return LevelFor(upgradeName, -1);
}

std::int64_t UpgradeManager::GetCost(const std::string& upgradeName, int level) const {
    const UpgradeData* data = DataOf(upgradeName, "GetCost");
    // LevelFor is evaluated only when data is non-null, so an unknown name never reaches its
    // throwing lookup. With 3 purchases made, level -1 gives the cost at 3, and level 0 gives the
    // starting cost.
    return data ? data->GetCost(LevelFor(upgradeName, level)) : 0;
}

float UpgradeManager::GetValue(const std::string& upgradeName, int level) const {
    const UpgradeData* data = DataOf(upgradeName, "GetValue");
    return data ? data->GetValue(LevelFor(upgradeName, level)) : 0.0f;
}

std::string UpgradeManager::GetValueFormatted(const std::string& upgradeName, int level) const {
    const UpgradeData* data = DataOf(upgradeName, "GetValueFormatted");
    return data ? data->GetValueFormatted(LevelFor(upgradeName, level)) : std::string();
}

std::string UpgradeManager::GetCostFormatted(const std::string& upgradeName, int level) const {
    const UpgradeData* data = DataOf(upgradeName, "GetCostFormatted");
    return data ? data->GetCostFormatted(LevelFor(upgradeName, level), "#,##0") : std::string();
}

std::string UpgradeManager::GetName(const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName, "GetName");
    return data ? data->GetName() : std::string();
}

void UpgradeManager::Upgrade(const std::string& upgradeName) {
    if (!IsRegistered(upgradeName)) {
        engine::Log::Error("UpgradeManager.Upgrade: no upgrade \"{}\" is registered", upgradeName);
        return;
    }
    int& level = m_upgradeLevel[static_cast<size_t>(m_upgradeIndex.at(upgradeName))];
    // Stops at the largest int, since going past it would be signed overflow. At that limit the
    // level is still saved and announced.
    if (level < std::numeric_limits<int>::max()) ++level;
    // Saved before the announcement, so a listener that reads the store finds the new level.
    TBCore::Tamber::SetInt(UPGRADE_KEY, level, upgradeName);
    SendUpgradeUpgraded(upgradeName);
}

std::int32_t UpgradeManager::StampOf(std::int64_t nowSeconds) {
    // Keeps the low 32 bits through unsigned types and then reads them as signed: 2147483648
    // becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(nowSeconds)));
}

std::int64_t UpgradeManager::SecondsAway(std::int32_t stamp, std::int64_t nowSeconds) {
    // The difference of the two low 32-bit halves, read as signed: exact for any time away shorter
    // than 68 years, whichever side of a wrap the stamp and now fall on; a clock moved back gives
    // a negative answer.
    std::uint32_t difference = static_cast<std::uint32_t>(StampOf(nowSeconds)) - static_cast<std::uint32_t>(stamp);
    return static_cast<std::int64_t>(static_cast<std::int32_t>(difference));
}

void UpgradeManager::OnPause(bool paused) {
    // Before Configure the upgrades may not be registered, so a pause leaves the old stamp in
    // place for Configure to check.
    if (!m_initialised) return;
    if (paused) TBCore::Tamber::SetInt(TIME_STAMP_KEY, StampOf(engine::Clock::NowEpochSeconds()));
    else CheckOfflineEarnings();
}

void UpgradeManager::CheckOfflineEarnings() {
    if (m_offlineEarningsKey.empty()) return;  // nothing earns while away
    std::int64_t now = engine::Clock::NowEpochSeconds();
    // With no stamp saved the default is now, so a first run counts as 0 seconds away and offers
    // nothing.
    std::int32_t stamp = TBCore::Tamber::GetInt(TIME_STAMP_KEY, StampOf(now));
    std::int64_t away = SecondsAway(stamp, now);
    // Exactly 60 seconds gives nothing and 61 does. A negative time from a clock moved back also
    // stops here.
    if (static_cast<float>(away) <= m_minTimeAway) return;
    // Capped before it reaches the pop-up: 10000 seconds away count as 7200.
    int time = static_cast<float>(away) > m_maxTimeAway ? static_cast<int>(m_maxTimeAway) : static_cast<int>(away);
    auto* popup = TBCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_PATH);
    float rate = GetValue(m_offlineEarningsKey, -1);
    if (popup) popup->Configure(time, rate);
}

}  // namespace TBGameplay
