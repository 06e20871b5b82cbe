#pragma once
// ResourcesManager: further currencies by id (gems, keys...), each kept as decimal text in the
// engine's stored settings under "Resource_" + id. A resource exists once it is registered; every
// change is stored first and then announced through ResourceValueChanged with (id, new value).
// Calls naming an id that is not registered log one error line, change nothing and give 0 / false.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/events/event_list.h"
#include "core/singleton/mono_singleton.h"

namespace TBGameplay {

class ResourcesManager : public TBCore::MonoSingleton<ResourcesManager> {
public:
    static constexpr const char* PREFS_RESOURCE = "Resource_";
    using StringLongDelegate = std::function<void(const std::string& name, std::int64_t longInteger)>;

    static TBCore::Events::EventList<const std::string&, std::int64_t>& ResourceValueChanged();  // static: outlives every manager
    static void SendResourceValueChanged(const std::string& resource, std::int64_t newValue);

    void RegisterResource(const std::string& resourceId);  // reads the stored value (0 when none); announces it
    std::int64_t GetResource(const std::string& resourceId) const;
    void Add(const std::string& resourceId, std::int64_t value);  // no sign check
    void OverrideValue(const std::string& resourceId, std::int64_t newValue);  // enters the id when it is new
    bool Purchase(const std::string& resourceId, std::int64_t cost);  // false (and nothing changes) when the value is below the cost
    bool CanAfford(const std::string& resourceId, std::int64_t cost) const;
    bool IsRegistered(const std::string& resourceId) const { return m_resourcesValues.count(resourceId) != 0; }
    static void Reflect(engine::TypeBuilder<ResourcesManager>& t);

protected:
    void Init() override {}

private:
    bool Known(const std::string& resourceId, const char* call) const;  // logs the error line when it is not
    void StoreAndSend(const std::string& resourceId, std::int64_t value);
    std::map<std::string, std::int64_t> m_resourcesValues;
};

}  // namespace TBGameplay
