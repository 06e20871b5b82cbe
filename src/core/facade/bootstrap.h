#pragma once
// Start-up: builds every service in a fixed order, then switches on the scene's execution-order
// objects; carries the application's pause and quit to the services in a fixed order.
#include <functional>
#include <memory>
#include <vector>

#include "core/base_behaviour.h"
#include "core/device/device_settings_manager.h"
#include "core/facade/app_delegate_loudspeaker.h"
#include "core/facade/keystone.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBCore {

namespace Interface {
class CoreUIInterface;
class SaveDataInterface;
class AudioInterfaceBase;
}  // namespace Interface
namespace Stats { class UseStatsManager; }
namespace Network { class NetworkSettingsManager; }
namespace UI { class CoreUI; }
class AppDelegateLoudspeaker;
class DeviceSettingsManager;
class LocalPushNotification;

class Bootstrap : public BaseBehaviour {
public:
    Bootstrap();
    ~Bootstrap() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

    // Service libraries above the core (audio, haptics) add their start-up step here, run after the
    // core step in order (5 audio, 6 haptics). A step gets the bootstrap and returns what it built.
    using ServiceStep = std::function<void(Bootstrap&)>;
    static bool RegisterServiceStep(int order, ServiceStep step);

    static Bootstrap* instance();  // the surviving start-up component, or null
    Interface::AudioInterfaceBase* audioInterface() const;
    Interface::CoreUIInterface* coreUIInterface() const;
    SaveData::SaveDataManager* saveDataManager() const { return m_saveDataManager.get(); }
    Stats::UseStatsManager* useStatsManager() const { return m_useStatsManager.get(); }
    UI::CoreUI* coreUI() const { return m_coreUI.get(); }
    DeviceSettingsManager* deviceSettingsManager() const { return m_deviceSettingsManager.get(); }
    void KeepService(std::shared_ptr<void> service) { m_extraServices.push_back(std::move(service)); }  // owned until shutdown
    engine::SceneObject* CreateServiceObject(const std::string& name, bool underBootstrapParent);  // surviving scene loads
    void HandleRecievedMemoryWarning();
    static void Reflect(engine::TypeBuilder<Bootstrap>& t);

private:
    void RunStartUp();
    engine::Ref<Interface::CoreUIInterface> m_coreUIInterface;
    engine::Ref<Interface::SaveDataInterface> m_saveDataInterface;
    engine::Ref<Interface::AudioInterfaceBase> m_audioInterface;
    std::vector<engine::Ref<engine::SceneObject>> m_sceneExecutionOrder;

    std::unique_ptr<SaveData::SaveDataManager> m_saveDataManager;
    std::unique_ptr<Stats::UseStatsManager> m_useStatsManager;
    engine::Ref<AppDelegateLoudspeaker> m_appDelegateLoudspeaker;
    engine::Ref<DeviceSettingsManager> m_deviceSettingsManager;
    std::unique_ptr<LocalPushNotification> m_localPushNotification;
    std::unique_ptr<UI::CoreUI> m_coreUI;
    std::unique_ptr<Network::NetworkSettingsManager> m_networkSettingsManager;
    std::vector<std::shared_ptr<void>> m_extraServices;
    int m_memoryWarningToken = 0;
    bool m_isPrimary = false;
};

}  // namespace TBCore
