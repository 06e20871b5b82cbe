/*
 * Routes sounds to one channel per mixer group and applies the music and effects switches through
 * mixer snapshots. Initialise must come first: it takes the delegate that supplies the mixer,
 * snapshots and sound list, builds the channels and loads the saved switches. Play calls go to the
 * numbered channel, or to a free-standing sound at a point when that channel doesn't exist. The
 * switches don't touch the channels: they select a snapshot for the whole mixer, then are saved.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/audio_channel.h"
#include "audio/audio_clip_reference.h"
#include "audio/audio_sound_list.h"
#include "core/facade/coroutine_helper.h"
#include "core/facade/tamber.h"
#include "core/save_data/buckets.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"

namespace TBAudio {
namespace {
using TBCore::SaveData::BucketAudio;
}  // namespace

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

// Callers go through this instead of m_delegate, because a delegate that is a scene object can be
// destroyed while the raw pointer stays set. A delegate of another kind can't be tracked, so it
// must outlive its use here.
AudioManager::IDelegate* AudioManager::Delegate() const {
    if (m_delegateIsObject && !m_delegateObject) return nullptr;  // its scene went away
    return m_delegate;
}

void AudioManager::Initialise(IDelegate* del) {
    m_delegate = del;
    m_delegateObject = dynamic_cast<engine::Object*>(del);
    // Kept as a separate flag because a null m_delegateObject alone could mean either "destroyed"
    // or "was never a scene object".
    m_delegateIsObject = m_delegateObject.get() != nullptr;
    if (!del) return;  // no channels: every play falls back to the world origin

    // The holders survive scene loads, so a second Initialise has to remove the old set itself or
    // both sets would remain.
    for (auto& old : m_channels)
        if (old) engine::Destroy(old->gameObject());
    m_channels.clear();

    engine::AudioMixer* mixer = del->GetAudioMixer();
    if (!mixer) {
        engine::Log::Error("AudioManager: the audio interface has no mixer; there are no channels and sounds play outside the mixer");
    } else {
        std::vector<engine::AudioMixerGroup*> groups = mixer->FindMatchingGroups("");
        for (size_t i = 0; i < groups.size(); ++i) {
            // A channel's number is its group's position in the mixer's result: a group "Music" at
            // index 1 becomes channel 1, held by "Music Channel (1)".
            engine::SceneObject* holder = engine::SceneObject::Create(fmt::format("{0} Channel ({1})", groups[i]->name(), i));
            engine::DontDestroyOnLoad(holder);
            AudioChannel* channel = holder->AddComponent<AudioChannel>();
            channel->Init(groups[i]);
            m_channels.emplace_back(channel);
        }
    }

    // Both switches count as on until a value has been saved. The fields are set directly because
    // the setters would write the settings back.
    m_musicEnabled = TBCore::Tamber::GetBool(BucketAudio::MUSIC_ENABLED, true);
    m_sfxEnabled = TBCore::Tamber::GetBool(BucketAudio::SFX_ENABLED, true);
    UpdateChannels();
}

// ---- switches ----

void AudioManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
}

// Maps the two switches to one of four snapshots: music on and effects off picks the music one.
// Without a live delegate the switches still change and are saved, but the mixer doesn't follow.
void AudioManager::UpdateChannels() {
    IDelegate* del = Delegate();
    if (!del) return;
    engine::AudioMixerSnapshot* snapshot = nullptr;
    const char* which = "";
    if (m_musicEnabled && m_sfxEnabled) snapshot = del->GetAllSnapshot(), which = "all";
    else if (m_musicEnabled) snapshot = del->GetMusicSnapshot(), which = "music";
    else if (m_sfxEnabled) snapshot = del->GetSFXSnapshot(), which = "SFX";
    else snapshot = del->GetNoneSnapshot(), which = "none";
    if (!snapshot) {
        engine::Log::Error("AudioManager: the audio interface has no \"{}\" snapshot; the mixer stays as it is", which);
        return;
    }
    snapshot->TransitionTo(0.0f);
}

void AudioManager::SaveAudioSettings() {
    TBCore::Tamber::SetBool(BucketAudio::MUSIC_ENABLED, m_musicEnabled);
    TBCore::Tamber::SetBool(BucketAudio::SFX_ENABLED, m_sfxEnabled);
}

// Leaves both switches and the saved settings alone, so a later UpdateChannels brings back the
// player's choice.
void AudioManager::MuteForAds() {
    IDelegate* del = Delegate();
    if (!del) return;
    if (engine::AudioMixerSnapshot* none = del->GetNoneSnapshot()) none->TransitionTo(0.0f);
    else engine::Log::Error("AudioManager: the audio interface has no \"none\" snapshot; sound is not muted");
}

AudioSoundList* AudioManager::GetAudioSoundList() {
    IDelegate* del = Delegate();
    return del ? del->GetAudioSoundList() : nullptr;
}

// ---- playing ----

bool AudioManager::IsValidChannel(int channel) const {
    // The range test must come before the indexing. The last term is false when the channel's
    // object has been destroyed.
    return channel >= 0 && channel < static_cast<int>(m_channels.size()) && m_channels[channel];
}

// For calls that make no sense without a channel: it logs the failure under the caller's name.
// Play, PlayOneShot and Stop use the quiet IsValidChannel instead.
AudioChannel* AudioManager::ValidChannel(int channel, const char* call) const {
    if (IsValidChannel(channel)) return m_channels[channel].get();
    engine::Log::Error("AudioManager::{}: no channel {} (there are {})", call, channel, m_channels.size());
    return nullptr;
}

void AudioManager::Play(const AudioClipReference* clipRef, int channel, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    // The fallback passes on only the clip reference; delay, looping, callback and pitch apply to
    // channels, so no callback runs on that path.
    if (IsValidChannel(channel)) m_channels[channel]->Play(clipRef, delay, force, looping, std::move(callback), pitch);
    else PlayClipAtPoint(clipRef);
}

// Same as the overload above with the channel near the end, for callers that set playback options
// first.
void AudioManager::Play(const AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, int channel, float pitch) {
    Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioManager::PlayOneShot(engine::AudioClip* clip, int channel, float volume, float pitch) {
    if (IsValidChannel(channel)) m_channels[channel]->PlayOneShot(clip, volume, pitch);
    else if (clip) engine::AudioSource::PlayClipAtPoint(clip, glm::vec3(0.0f));
}

void AudioManager::PlayClipAtPoint(const AudioClipReference* clipRef, const glm::vec3& position) {
    if (clipRef && clipRef->audioClip) engine::AudioSource::PlayClipAtPoint(clipRef->audioClip.get(), position);
}

void AudioManager::Stop(int channel) {
    if (IsValidChannel(channel)) m_channels[channel]->Stop();
}

void AudioManager::SetLooping(int channel, bool looping) {
    if (AudioChannel* c = ValidChannel(channel, "SetLooping")) c->SetLooping(looping);
}

AudioChannel* AudioManager::GetChannel(int channel) const { return ValidChannel(channel, "GetChannel"); }

engine::AudioSource* AudioManager::GetAudioSourceForChannel(int channel) const {
    AudioChannel* c = ValidChannel(channel, "GetAudioSourceForChannel");
    return c ? c->GetAudioSource() : nullptr;
}

void AudioManager::PauseChannel(int channel, float time) {
    if (AudioChannel* c = ValidChannel(channel, "PauseChannel")) c->Pause(time);
}

void AudioManager::UnpauseChannel(int channel, float time) {
    if (AudioChannel* c = ValidChannel(channel, "UnpauseChannel")) c->Unpause(time);
}

// Changes the source's volume and not the channel's base volume, so the channel's next Play sets
// it back to base times clip volume.
void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    AudioChannel* c = ValidChannel(channel, "SetChannelVolumeInTime");
    if (!c || !c->GetAudioSource()) return;
    engine::AudioSource* source = c->GetAudioSource();
    // Written as a negation so that NaN also takes the instant path; zero must, since the fade
    // divides by time.
    if (!(time > 0.0f)) {
        source->setVolume(volume);
        return;
    }
    if (TBCore::CoroutineHelper* helper = TBCore::CoroutineHelper::Instance()) helper->Run(SetVolumeInTime(source, volume, time));
}

// The source is held by a Ref in the routine and tested again after each wait, since it may be
// destroyed during the fade.
engine::Routine AudioManager::SetVolumeInTime(engine::Ref<engine::AudioSource> source, float volume, float time) {
    if (!source) co_return;
    const float initial = source->volume();
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += engine::Time::deltaTime();
        if (!source) co_return;
        // Fading from 0.8 to 0.2 over 2 s, at 0.5 s elapsed t is 0.25 and the volume 0.65. The cap
        // at 1 stops a long last frame from overshooting.
        float t = std::min(elapsed / time, 1.0f);
        source->setVolume(initial + (volume - initial) * t);
        co_await engine::NextFrame();
    }
    // Sets the exact target, free of the rounding in the interpolation.
    if (source) source->setVolume(volume);
}

// Matches the exact, case-sensitive name, and a new sound in the list needs an entry here to be
// found. The result points into the sound list, so it is valid only while that list exists. Null
// means no list or no such name, and Play accepts it and stays silent.
const AudioClipReference* AudioManager::FindSound(std::string_view soundName) {
    AudioSoundList* list = GetAudioSoundList();
    if (!list) return nullptr;
    const std::pair<std::string_view, const AudioClipReference*> entries[] = {
        {"Example", &list->Example},   {"ButtonPositive", &list->ButtonPositive}, {"ButtonNegative", &list->ButtonNegative},
        {"AutoButton", &list->AutoButton}, {"Talk", &list->Talk},                 {"NewRecord", &list->NewRecord},
        {"MusicMain", &list->MusicMain},   {"MusicMenu", &list->MusicMenu}};
    for (const auto& [name, ref] : entries)
        if (name == soundName) return ref;
    return nullptr;
}

}  // namespace TBAudio
