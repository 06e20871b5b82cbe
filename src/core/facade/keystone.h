#pragma once
// Service locator: one access object per service family (core, audio, haptics). Each starts over
// null services (reads give the neutral value, calls do nothing) until start-up hands over the
// real ones, so an access object is always there and callers need not test for one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/facade/audio_service.h"
#include "core/facade/haptics_service.h"
#include "core/save_data/save_data_manager.h"

namespace engine {
// Only pointers to Canvas pass through this header, so a forward declaration is enough. Code that
// uses the canvas must include the full type.
class Canvas;
}

namespace TBCore {

namespace Stats { class UseStatsManager; }
namespace Network { class NetworkSettingsManager; }
namespace UI { class CoreUI; }
class DeviceSettingsManager;
class LocalPushNotification;

class Keystone {
public:
    // The service pointers are set once in the constructor and have no setters, so changing a
    // service means building a new CoreAccess, which takes a Reset first.
    class CoreAccess {
    public:
        CoreAccess(SaveData::SaveDataManager* saveDataManager, Stats::UseStatsManager* useStatsManager,
                   DeviceSettingsManager* deviceSettingsManager, LocalPushNotification* localPushNotification,
                   UI::CoreUI* coreUI, Network::NetworkSettingsManager* networkSettingsManager);

        // Store operations: without a store, reads give the default and writes do nothing.
        int GetInt(std::string_view key, int defaultValue, std::string_view subKey = "") const;
        void SetInt(std::string_view key, int value, std::string_view subKey = "");
        float GetFloat(std::string_view key, float defaultValue, std::string_view subKey = "") const;
        void SetFloat(std::string_view key, float value, std::string_view subKey = "");
        bool GetBool(std::string_view key, bool defaultValue, std::string_view subKey = "") const;
        void SetBool(std::string_view key, bool value, std::string_view subKey = "");
        std::int64_t GetLong(std::string_view key, std::int64_t defaultValue, std::string_view subKey = "") const;
        void SetLong(std::string_view key, std::int64_t value, std::string_view subKey = "");
        // In a call with two arguments the second is the default, not a sub key. GetList,
        // GetDictionary and DeleteKey have no default and take the sub key in that place.
        std::string GetString(std::string_view key, std::string_view defaultValue, std::string_view subKey = "") const;
        void SetString(std::string_view key, std::string_view value, std::string_view subKey = "");
        // Defined in the header because callers instantiate it with their own T. No default can be
        // passed: without a store the result is an empty list, which looks the same as a stored
        // list with no entries.
        template <class T> std::vector<T> GetList(std::string_view key, std::string_view subKey = "") const {
            return m_saveDataManager ? m_saveDataManager->GetList<T>(key, subKey) : std::vector<T>{};
        }
        template <class T> void SetList(std::string_view key, const std::vector<T>& value, std::string_view subKey = "") {
            if (m_saveDataManager) m_saveDataManager->SetList<T>(key, subKey, value);
        }
        // K needs an ordering, since std::map sorts by it. Without a store the map comes back
        // empty, and SetDictionary drops its value.
        template <class K, class V> std::map<K, V> GetDictionary(std::string_view key, std::string_view subKey = "") const {
            return m_saveDataManager ? m_saveDataManager->GetDictionary<K, V>(key, subKey) : std::map<K, V>{};
        }
        template <class K, class V> void SetDictionary(std::string_view key, const std::map<K, V>& value, std::string_view subKey = "") {
            if (m_saveDataManager) m_saveDataManager->SetDictionary<K, V>(key, subKey, value);
        }
        void DeleteKey(std::string_view key, std::string_view subKey = "");
        void SaveBucketData();  // changed buckets written, then the stored settings flushed

        Stats::UseStatsManager* GetUseStats() const { return m_useStatsManager; }
        // May be null although the CoreAccess exists. The store operations above test for that
        // themselves; code using this pointer directly must do its own test, and the same goes for
        // GetUseStats.
        SaveData::SaveDataManager* GetSaveDataManager() const { return m_saveDataManager; }
        void ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText = "");
        engine::Canvas* GetCanvas() const;  // the core UI canvas, or null
        bool CheckForConnectionToPlay(std::function<void()> closedCallback = nullptr);
        bool IsAirplaneMode() const;
        std::string DeviceGetLanguageCode() const;
        std::string DeviceGetRegion() const;
        void CreateLocalPushNotification(std::int64_t inMilisecons, std::string_view title, std::string_view messageBody,
                                         std::string_view cancelKey);  // does nothing

    private:
        SaveData::SaveDataManager* m_saveDataManager;
        Stats::UseStatsManager* m_useStatsManager;
        DeviceSettingsManager* m_deviceSettingsManager;
        LocalPushNotification* m_localPushNotification;
        UI::CoreUI* m_coreUI;
        Network::NetworkSettingsManager* m_networkSettingsManager;
    };

    class AudioAccess {
    public:
        explicit AudioAccess(IAudioService* audioManager);  // null: the null audio service
        void PlaySFX(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                     std::function<void()> callback, int channel, float pitch);
        void PlayMusic(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                       std::function<void()> callback, int channel, float pitch);
        void PlayOneShotSFX(engine::AudioClip* clip, float volume, int channel, float pitch);
        void Stop(int channel);
        TBAudio::AudioSoundList* AudioSoundList() const;
        const TBAudio::AudioClipReference* FindSound(std::string_view soundName) const;  // "ButtonNegative"...
        bool SFXEnabled() const;
        void SetSFXEnabled(bool enabled);
        bool MusicEnabled() const;
        void SetMusicEnabled(bool enabled);
        IAudioService* manager() const { return m_audioManager; }  // the null audio service before start-up

    private:
        IAudioService* m_audioManager;
    };

    class HapticsAccess {
    public:
        explicit HapticsAccess(IHapticsService* hapticsManager);  // null: the null haptics service
        void Trigger(int type);
        void TriggerBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f, int hapticType = 2 /* MEDIUM */,
                          bool useRealTime = false);
        bool GetSupported() const;
        bool GetEnabled() const;
        void SetEnabled(bool enabled);

    private:
        IHapticsService* m_hapticsManager;
    };

    Keystone();                   // every access object over the null services
    static Keystone& Instance();  // created on first use
    static void Reset();          // back to the null services (a new engine in tests)

    // Never null. Fetch them at each use: start-up replaces the null-service ones.
    CoreAccess* Core() const { return m_coreAccess.get(); }
    AudioAccess* Audio() const { return m_audioAccess.get(); }
    HapticsAccess* Haptics() const { return m_hapticsAccess.get(); }

    // Start-up only. Core and haptics: the first call wins; audio: always replaced.
    void InitialiseCoreKeystone(SaveData::SaveDataManager* saveDataManager, Stats::UseStatsManager* useStatsManager,
                                DeviceSettingsManager* deviceSettingsManager, LocalPushNotification* localPushNotification,
                                UI::CoreUI* coreUI, Network::NetworkSettingsManager* networkSettingsManager);
    // Unlike its two neighbours it takes effect on every call, so fetch Audio() again afterwards.
    void InitialiseAudioKeystone(IAudioService* audioManager);
    void InitialiseHapticsKeystone(IHapticsService* hapticsManager);

private:
    std::unique_ptr<AudioAccess> m_audioAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
    std::unique_ptr<HapticsAccess> m_hapticsAccess;
    bool m_coreInitialised = false;     // start-up gave the core services (the first call wins)
    bool m_hapticsInitialised = false;  // start-up gave the haptics manager (the first call wins)
};

}  // namespace TBCore
