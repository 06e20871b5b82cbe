/*
 * Keeps a map of balances in step with the stored settings. Add, Purchase and OverrideValue change
 * a balance through StoreAndSend, which writes the setting, then the map, then tells the
 * listeners, so a listener that reads the balance back gets the new value. Presence in the map is
 * what makes an id registered, and Known guards the calls that require it.
 */
#include "gameplay_kit/economy/resources_manager.h"

#include "gameplay_kit/economy/saturating.h"
#include "gameplay_kit/utils/player_prefs_extension.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER_TYPE(TBGameplay::ResourcesManager, "ResourcesManager");

namespace TBGameplay {

void ResourcesManager::Reflect(engine::TypeBuilder<ResourcesManager>& t) { t.Base<TBCore::BaseBehaviour>(); }

TBCore::Events::EventList<const std::string&, std::int64_t>& ResourcesManager::ResourceValueChanged() {
    // Built on first use, so it is ready however early a listener subscribes.
    static TBCore::Events::EventList<const std::string&, std::int64_t> s_event;
    return s_event;
}

void ResourcesManager::SendResourceValueChanged(const std::string& resource, std::int64_t newValue) {
    if (ResourceValueChanged().HasListeners()) ResourceValueChanged().Send(resource, newValue);
}

bool ResourcesManager::Known(const std::string& resourceId, const char* call) const {
    if (IsRegistered(resourceId)) return true;
    engine::Log::Error("ResourcesManager.{}: no resource \"{}\" is registered", call, resourceId);
    return false;
}

void ResourcesManager::StoreAndSend(const std::string& resourceId, std::int64_t value) {
    PlayerPrefsExtension::SetLong(PREFS_RESOURCE + resourceId, value);
    m_resourcesValues[resourceId] = value;
    SendResourceValueChanged(resourceId, value);
}

void ResourcesManager::RegisterResource(const std::string& resourceId) {
    if (IsRegistered(resourceId)) {
        engine::Log::Error("ResourcesManager.RegisterResource: the resource \"{}\" is already registered", resourceId);
        return;
    }
    std::int64_t value = PlayerPrefsExtension::GetLong(PREFS_RESOURCE + resourceId, 0);
    m_resourcesValues[resourceId] = value;
    SendResourceValueChanged(resourceId, value);
}

std::int64_t ResourcesManager::GetResource(const std::string& resourceId) const {
    if (!Known(resourceId, "GetResource")) return 0;
    // Known has confirmed the id, so at() cannot throw here.
    return m_resourcesValues.at(resourceId);
}

void ResourcesManager::Add(const std::string& resourceId, std::int64_t value) {
    if (!Known(resourceId, "Add")) return;
    // A negative value lowers the balance, even below zero; the sum stops at the ends of the
    // 64-bit range.
    StoreAndSend(resourceId, Saturating::Add(m_resourcesValues.at(resourceId), value));
}

// There is no Known check, so a new id becomes registered here; a later RegisterResource for it
// logs an error and keeps this value.
void ResourcesManager::OverrideValue(const std::string& resourceId, std::int64_t newValue) { StoreAndSend(resourceId, newValue); }

bool ResourcesManager::Purchase(const std::string& resourceId, std::int64_t cost) {
    if (!Known(resourceId, "Purchase")) return false;
    std::int64_t held = m_resourcesValues.at(resourceId);
    // A cost equal to the balance passes: 50 held and a cost of 50 leaves 0.
    if (held < cost) return false;
    StoreAndSend(resourceId, Saturating::Subtract(held, cost));
    return true;
}

bool ResourcesManager::CanAfford(const std::string& resourceId, std::int64_t cost) const {
    if (!Known(resourceId, "CanAfford")) return false;
    return m_resourcesValues.at(resourceId) >= cost;
}

}  // namespace TBGameplay
