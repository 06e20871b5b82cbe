/*
 * Routes calls on the access objects to the services handed over at start-up. One lazily built
 * instance holds an access object per service family, and each Initialise call swaps in a new
 * object over the real service. Audio and haptics put a do-nothing service in place of a null
 * pointer, so their methods forward without a test; the core object keeps its pointers as given,
 * and its forwarding methods test the one they need. Services are held by raw pointer and not
 * deleted here, so they must outlive their use through the access objects.
 */
#include "core/facade/keystone.h"

#include "core/device/device_settings_manager.h"
#include "core/facade/null_audio_service.h"
#include "core/facade/null_haptics_service.h"
#include "core/network/network_settings_manager.h"
#include "core/notifications/local_push_notification.h"
#include "core/ui/core_ui.h"
#include "platform/storage/stored_settings.h"

namespace TBCore {

namespace {
// Holds the instance in a function-local static, built on the first call, so it does not depend on
// the order in which other globals start. The unique_ptr lets Reset empty the slot and Instance
// fill it again, which a plain static object would not allow.
std::unique_ptr<Keystone>& Slot() {
    static std::unique_ptr<Keystone> s_instance;
    return s_instance;
}
}  // namespace

// Null arguments put audio and haptics over their null services, while the core object stays with
// null pointers and falls back call by call.
Keystone::Keystone()
    : m_audioAccess(std::make_unique<AudioAccess>(nullptr)),
      m_coreAccess(std::make_unique<CoreAccess>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)),
      m_hapticsAccess(std::make_unique<HapticsAccess>(nullptr)) {}

Keystone& Keystone::Instance() {
    // An empty slot means first use or a Reset since the last call; both get a new Keystone with
    // its flags cleared.
    if (!Slot()) Slot() = std::make_unique<Keystone>();
    return *Slot();
}

// Destroys the access objects too, so references and pointers fetched earlier dangle. The
// initialised flags go with the instance, and that lets start-up register core and haptics again.
void Keystone::Reset() { Slot().reset(); }

void Keystone::InitialiseCoreKeystone(SaveData::SaveDataManager* saveDataManager, Stats::UseStatsManager* useStatsManager,
                                      DeviceSettingsManager* deviceSettingsManager, LocalPushNotification* localPushNotification,
                                      UI::CoreUI* coreUI, Network::NetworkSettingsManager* networkSettingsManager) {
    // The flag, not the pointers, decides: a first call with null managers still counts, and later
    // calls change nothing until Reset.
    if (m_coreInitialised) return;
    m_coreInitialised = true;
    // The assignment deletes the previous CoreAccess, so a pointer taken from Core() before this
    // call must not be used after it.
    m_coreAccess = std::make_unique<CoreAccess>(saveDataManager, useStatsManager, deviceSettingsManager, localPushNotification,
                                                coreUI, networkSettingsManager);
}

// Has no first-call flag, so a later audio manager takes over from an earlier one, and passing
// null goes back to the null audio service.
void Keystone::InitialiseAudioKeystone(IAudioService* audioManager) { m_audioAccess = std::make_unique<AudioAccess>(audioManager); }

void Keystone::InitialiseHapticsKeystone(IHapticsService* hapticsManager) {
    // As with core, a null first call uses up the turn and leaves the null haptics service in
    // place until Reset.
    if (m_hapticsInitialised) return;
    m_hapticsInitialised = true;
    m_hapticsAccess = std::make_unique<HapticsAccess>(hapticsManager);
}

// ---- core ----

Keystone::CoreAccess::CoreAccess(SaveData::SaveDataManager* saveDataManager, Stats::UseStatsManager* useStatsManager,
                                 DeviceSettingsManager* deviceSettingsManager, LocalPushNotification* localPushNotification,
                                 UI::CoreUI* coreUI, Network::NetworkSettingsManager* networkSettingsManager)
    : m_saveDataManager(saveDataManager),
      m_useStatsManager(useStatsManager),
      m_deviceSettingsManager(deviceSettingsManager),
      m_localPushNotification(localPushNotification),
      m_coreUI(coreUI),
      m_networkSettingsManager(networkSettingsManager) {}

// The store takes the sub key before the default or the value, the reverse of this class, so every
// forwarding call here swaps the two.
int Keystone::CoreAccess::GetInt(std::string_view key, int d, std::string_view sub) const {
    return m_saveDataManager ? m_saveDataManager->GetInt(key, sub, d) : d;
}
void Keystone::CoreAccess::SetInt(std::string_view key, int v, std::string_view sub) {
    if (m_saveDataManager) m_saveDataManager->SetInt(key, sub, v);
}
float Keystone::CoreAccess::GetFloat(std::string_view key, float d, std::string_view sub) const {
    return m_saveDataManager ? m_saveDataManager->GetFloat(key, sub, d) : d;
}
void Keystone::CoreAccess::SetFloat(std::string_view key, float v, std::string_view sub) {
    if (m_saveDataManager) m_saveDataManager->SetFloat(key, sub, v);
}
bool Keystone::CoreAccess::GetBool(std::string_view key, bool d, std::string_view sub) const {
    return m_saveDataManager ? m_saveDataManager->GetBool(key, sub, d) : d;
}
void Keystone::CoreAccess::SetBool(std::string_view key, bool v, std::string_view sub) {
    if (m_saveDataManager) m_saveDataManager->SetBool(key, sub, v);
}
std::int64_t Keystone::CoreAccess::GetLong(std::string_view key, std::int64_t d, std::string_view sub) const {
    return m_saveDataManager ? m_saveDataManager->GetLong(key, sub, d) : d;
}
void Keystone::CoreAccess::SetLong(std::string_view key, std::int64_t v, std::string_view sub) {
    if (m_saveDataManager) m_saveDataManager->SetLong(key, sub, v);
}
// Default and sub key are both string views, so passing them in the wrong order would still
// compile. Without a store the default is copied into an owning string, and the result stays valid
// after the caller's view ends.
std::string Keystone::CoreAccess::GetString(std::string_view key, std::string_view d, std::string_view sub) const {
    return m_saveDataManager ? m_saveDataManager->GetString(key, sub, d) : std::string(d);
}
void Keystone::CoreAccess::SetString(std::string_view key, std::string_view v, std::string_view sub) {
    if (m_saveDataManager) m_saveDataManager->SetString(key, sub, v);
}
void Keystone::CoreAccess::DeleteKey(std::string_view key, std::string_view sub) {
    if (m_saveDataManager) m_saveDataManager->DeleteKey(key, sub);
}
void Keystone::CoreAccess::SaveBucketData() {
    // Without a store this leaves before the settings flush as well, so stored settings are not
    // saved through this path either.
    if (!m_saveDataManager) return;
    // The buckets go first so that the flush below also covers any stored setting written while
    // saving them.
    m_saveDataManager->SaveToDisk();
    engine::StoredSettings::Save();
}
void Keystone::CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) {
    // Without a core UI the callback is dropped and never runs, so a caller must not count on it
    // to carry on.
    if (m_coreUI) m_coreUI->ShowInfoPopUp(std::move(closedCallback), overrideBodyText);
}
engine::Canvas* Keystone::CoreAccess::GetCanvas() const { return m_coreUI ? m_coreUI->GetCanvas() : nullptr; }
bool Keystone::CoreAccess::CheckForConnectionToPlay(std::function<void()> closedCallback) {
    // Without a network manager the answer is true, so play is not blocked, and the callback is
    // discarded without being run.
    return m_networkSettingsManager ? m_networkSettingsManager->CheckCanPlay(std::move(closedCallback)) : true;
}
// A missing manager reads as not in airplane mode.
bool Keystone::CoreAccess::IsAirplaneMode() const { return m_networkSettingsManager && m_networkSettingsManager->IsInAirplaneMode(); }
std::string Keystone::CoreAccess::DeviceGetLanguageCode() const {
    // Empty text is the answer without a device settings manager, so callers need a case for it.
    return m_deviceSettingsManager ? m_deviceSettingsManager->GetLanguageCode() : "";
}
std::string Keystone::CoreAccess::DeviceGetRegion() const { return m_deviceSettingsManager ? m_deviceSettingsManager->GetCountry() : ""; }
void Keystone::CoreAccess::CreateLocalPushNotification(std::int64_t, std::string_view, std::string_view, std::string_view) {}

// ---- audio ----

Keystone::AudioAccess::AudioAccess(IAudioService* audioManager)
    : m_audioManager(audioManager ? audioManager : &NullAudioService::Instance()) {}

void Keystone::AudioAccess::PlaySFX(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                                    std::function<void()> callback, int channel, float pitch) {
    // Effects and music end in the same Play call; only the arguments, such as the channel, tell
    // them apart.
    m_audioManager->Play(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Keystone::AudioAccess::PlayMusic(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                                      std::function<void()> callback, int channel, float pitch) {
    m_audioManager->Play(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Keystone::AudioAccess::PlayOneShotSFX(engine::AudioClip* clip, float volume, int channel, float pitch) {
    // Volume and channel change places here. An int and a float convert to each other silently, so
    // a mix-up would compile and play on the wrong channel.
    m_audioManager->PlayOneShot(clip, channel, volume, pitch);
}
void Keystone::AudioAccess::Stop(int channel) { m_audioManager->Stop(channel); }
// Null while the null audio service is in place, as is the result of FindSound, so test both
// before use.
TBAudio::AudioSoundList* Keystone::AudioAccess::AudioSoundList() const { return m_audioManager->GetAudioSoundList(); }
const TBAudio::AudioClipReference* Keystone::AudioAccess::FindSound(std::string_view soundName) const {
    return m_audioManager->FindSound(soundName);
}
bool Keystone::AudioAccess::SFXEnabled() const { return m_audioManager->GetSFXEnabled(); }
// Over the null service the value is lost: setting true and reading back still gives false, and
// nothing is carried over to the real manager later.
void Keystone::AudioAccess::SetSFXEnabled(bool e) { m_audioManager->SetSFXEnabled(e); }
bool Keystone::AudioAccess::MusicEnabled() const { return m_audioManager->GetMusicEnabled(); }
void Keystone::AudioAccess::SetMusicEnabled(bool e) { m_audioManager->SetMusicEnabled(e); }

// ---- haptics ----

Keystone::HapticsAccess::HapticsAccess(IHapticsService* hapticsManager)
    : m_hapticsManager(hapticsManager ? hapticsManager : &NullHapticsService::Instance()) {}

void Keystone::HapticsAccess::Trigger(int type) { m_hapticsManager->Trigger(type); }
void Keystone::HapticsAccess::TriggerBurst(int amount, float between, int type, bool realTime) {
    m_hapticsManager->TriggerBurst(amount, between, type, realTime);
}
bool Keystone::HapticsAccess::GetSupported() const { return m_hapticsManager->GetSupported(); }
bool Keystone::HapticsAccess::GetEnabled() const { return m_hapticsManager->GetEnabled(); }
// A switch set before the haptics manager arrives is likewise not passed on to it.
void Keystone::HapticsAccess::SetEnabled(bool e) { m_hapticsManager->SetEnabled(e); }

}  // namespace TBCore
