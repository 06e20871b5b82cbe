/*
 * Brings the program up from one scene component and takes it down again. Awake lets a single
 * Bootstrap survive, then RunStartUp builds the services in dependency order, hands them to
 * Keystone, runs the steps other libraries registered and finally wakes the scene's listed
 * objects. Later, pause and quit are passed to the services between high- and low-priority events.
 * A duplicate never becomes primary, and its callbacks return at once.
 */
#include "core/facade/bootstrap.h"

#include <algorithm>

#include "core/debugging/debugger.h"
#include "core/debugging/shared_systems.h"
#include "core/device/device_settings_manager.h"
#include "core/events/core_events.h"
#include "core/facade/app_delegate_loudspeaker.h"
#include "core/interface/audio_interface_base.h"
#include "core/interface/core_ui_interface.h"
#include "core/interface/save_data_interface.h"
#include "core/network/network_settings_manager.h"
#include "core/notifications/local_push_notification.h"
#include "core/save_data/use_stats_manager.h"
#include "core/ui/core_ui.h"
#include "platform/content/resources.h"
#include "platform/device/permissions.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/storage/stored_settings.h"

ENGINE_REGISTER_TYPE(TBCore::Bootstrap, "Bootstrap");

namespace TBCore {
namespace {

engine::Ref<Bootstrap>& Surviving() {
    static engine::Ref<Bootstrap> s_instance;
    return s_instance;
}

// A static inside a function, because other source files register steps during static
// initialisation, when a plain global here might not be built yet.
std::vector<std::pair<int, Bootstrap::ServiceStep>>& Steps() {
    static std::vector<std::pair<int, Bootstrap::ServiceStep>> steps;
    return steps;
}

constexpr const char* kPermissionsAsked = "permissions_asked";
constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

}  // namespace

Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

bool Bootstrap::RegisterServiceStep(int order, ServiceStep step) {
    Steps().emplace_back(order, std::move(step));
    // Sorted at each registration, since the order of static initialisers across files is not
    // fixed: a step 6 registered before step 5 still runs after it. Steps with equal numbers keep
    // their registration order.
    std::stable_sort(Steps().begin(), Steps().end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The result only lets callers register from the initialiser of a static variable.
    return true;
}

Bootstrap* Bootstrap::instance() { return Surviving().get(); }

Interface::AudioInterfaceBase* Bootstrap::audioInterface() const { return m_audioInterface.get(); }
Interface::CoreUIInterface* Bootstrap::coreUIInterface() const { return m_coreUIInterface.get(); }

void Bootstrap::Reflect(engine::TypeBuilder<Bootstrap>& t) {
    t.Base<BaseBehaviour>()
        .Field("m_coreUIInterface", &Bootstrap::m_coreUIInterface)
        .Field("m_saveDataInterface", &Bootstrap::m_saveDataInterface)
        .Field("m_audioInterface", &Bootstrap::m_audioInterface)
        .Field("m_sceneExecutionOrder", &Bootstrap::m_sceneExecutionOrder);
}

engine::SceneObject* Bootstrap::CreateServiceObject(const std::string& name, bool underBootstrapParent) {
    // With the flag set, the new object becomes a sibling of this one; otherwise, or if this
    // object has no parent, it is created with a null parent.
    engine::Transform* parent = underBootstrapParent ? transform()->parent() : nullptr;
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    engine::DontDestroyOnLoad(o);
    return o;
}

void Bootstrap::Awake() {
    if (Surviving() && Surviving().get() != this) {
        engine::Destroy(gameObject());  // a second start-up component goes quietly
        return;
    }
    Surviving() = this;
    // Set past the duplicate check, so that destroying a duplicate does not run the shutdown in
    // OnDestroy.
    m_isPrimary = true;
    engine::DontDestroyOnLoad(gameObject());
    RunStartUp();
}

void Bootstrap::RunStartUp() {
    // 1-2. Debug log.
    Debugging::Debugger::Init(SharedSystems::Names());

    // 3. Core services.
    m_saveDataManager = std::make_unique<SaveData::SaveDataManager>();
    m_saveDataManager->Initialise(m_saveDataInterface.get());
    m_useStatsManager = std::make_unique<Stats::UseStatsManager>();
    // Needs the save data manager already initialised, as it is handed over here.
    m_useStatsManager->Initialise(*m_saveDataManager);

    // 4. App-delegate listener, created once.
    if (!m_appDelegateLoudspeaker) {
        m_appDelegateLoudspeaker = CreateServiceObject("AppDelegateLoudspeaker", false)->AddComponent<AppDelegateLoudspeaker>();
        // The listener captures this; OnDestroy removes it by the token.
        m_memoryWarningToken = m_appDelegateLoudspeaker->memoryWarning().Add([this] { HandleRecievedMemoryWarning(); });
    }

    m_deviceSettingsManager = CreateServiceObject("DeviceSettingsManager", true)->AddComponent<DeviceSettingsManager>();
    m_localPushNotification = std::make_unique<LocalPushNotification>();
    m_localPushNotification->Initialise();
    m_coreUI = std::make_unique<UI::CoreUI>();
    m_coreUI->Initialise(m_coreUIInterface.get());
    m_networkSettingsManager = std::make_unique<Network::NetworkSettingsManager>();
    m_networkSettingsManager->Initialise(m_coreUIInterface.get());
    // Keystone gets bare pointers while this component keeps ownership. This comes before the
    // registered steps, so they find the core services in place when they add their own, as the
    // audio step does.
    Keystone::Instance().InitialiseCoreKeystone(m_saveDataManager.get(), m_useStatsManager.get(), m_deviceSettingsManager.get(),
                                                m_localPushNotification.get(), m_coreUI.get(), m_networkSettingsManager.get());

    // 5-6. Audio and haptics, from their own libraries.
    for (auto& [order, step] : Steps()) step(*this);

    // 7. The scene's objects wake only now, in list order.
    for (auto& o : m_sceneExecutionOrder)
        if (o) o->SetActive(true);
}

void Bootstrap::Start() {
    if (!m_isPrimary) return;
    // Ask for storage once per install, and only where writing is not yet allowed.
    if (engine::StoredSettings::GetInt(kPermissionsAsked, 0) != 0) return;
    // Returns without setting the flag, so an install that can already write is checked again at
    // the next start and may still be asked if that changes.
    if (m_deviceSettingsManager && m_deviceSettingsManager->CheckWriteExternalPermission()) return;
    // Stored before the request goes out, so a refusal or a crash during the dialog does not bring
    // the question back.
    engine::StoredSettings::SetInt(kPermissionsAsked, 1);
    if (!engine::Permissions::HasUserAuthorizedPermission(kStoragePermission)) engine::Permissions::RequestUserPermission(kStoragePermission);
}

void Bootstrap::OnApplicationPause(bool pause) {
    if (!m_isPrimary) return;
    // High-priority listeners run before the save data manager, so what they change is there when
    // it handles the pause; low-priority ones run after all the services. The stats manager, which
    // was given the save data manager, also goes before it.
    Events::CoreEvents::SendHighPriorityOnApplicationPauseEvent(pause);
    if (m_useStatsManager) m_useStatsManager->DoOnApplicationPause(pause);
    if (m_saveDataManager) m_saveDataManager->DoOnApplicationPause(pause);
    if (m_localPushNotification) m_localPushNotification->DoOnApplicationPause(pause);
    Events::CoreEvents::SendLowPriorityOnApplicationPauseEvent(pause);
}

void Bootstrap::OnApplicationQuit() {
    if (!m_isPrimary) return;
    Events::CoreEvents::SendHighPriorityOnApplicationQuitEvent();
    // On quit the save data manager alone is told directly; other code has to use the two events
    // around it.
    if (m_saveDataManager) m_saveDataManager->DoOnApplicationQuit();
    Events::CoreEvents::SendLowPriorityOnApplicationQuitEvent();
}

void Bootstrap::HandleRecievedMemoryWarning() {
    // Counts what was dropped for the log; assets still in use stay loaded.
    int dropped = engine::Resources::UnloadUnusedAssets();
    engine::Log::Info("Memory warning: released {} unused templates and assets", dropped);
}

void Bootstrap::OnDestroy() {
    if (!m_isPrimary) return;
    // The process's services end with the start-up component (an engine shutting down).
    if (m_appDelegateLoudspeaker) m_appDelegateLoudspeaker->memoryWarning().Remove(m_memoryWarningToken);
    // Reset while the services still exist: those in unique_ptr members are freed with the
    // component itself, after this method.
    Keystone::Reset();
    // Drops the listeners of all owners, not just those added here, so none is called after
    // shutdown.
    Events::CoreEvents::ClearAll();
    Events::UIEvents::ClearAll();
    Debugging::Debugger::Shutdown();
    // Lets a Bootstrap made later in the same process become primary and run start-up again.
    if (Surviving().get() == this) Surviving() = nullptr;
}

}  // namespace TBCore
