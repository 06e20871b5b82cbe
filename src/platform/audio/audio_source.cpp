/*
 * Controls one sound emitter by keeping its settings in its own fields and copying them into a
 * playback record obtained from the audio system. The record exists from enabling to disabling; in
 * between, it is read and written only under the system's lock. Setters work at any time: they
 * store the value, and Refresh passes it on if a record exists, otherwise OnEnable does so later.
 * The record holds one main voice, driven by Play, Stop and the time setters, plus a list of
 * one-shot voices that sound alongside it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/audio/detail/playback.h"
#include "platform/audio/software_mixer.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioSource, "AudioSource");

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Base<Behaviour>()
        .Field("clip", &AudioSource::m_clip)
        .Field("volume", &AudioSource::m_volume, FieldRange::Fraction())
        .Field("pitch", &AudioSource::m_pitch, FieldRange::Between(-3, 3))
        .Field("loop", &AudioSource::m_loop)
        .Field("mute", &AudioSource::m_mute)
        .Field("playOnAwake", &AudioSource::m_playOnAwake)
        .Field("spatialBlend", &AudioSource::m_spatialBlend, FieldRange::Fraction())
        .Field("outputAudioMixerGroup", &AudioSource::m_output)
        .Method("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play))
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

namespace {
const std::string& HolderName(const AudioSource& s) { return s.gameObject() ? s.gameObject()->name() : s.name(); }
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// Negative pitch becomes 0, and a non-finite one falls back to normal speed.
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : 1.0f; }
}  // namespace

AudioSource::AudioSource() = default;

// OnDisable clears both pointers, so this acts only on a source destroyed while still registered.
AudioSource::~AudioSource() {
    if (m_system && m_playback) {
        auto lock = m_system->Lock();
        m_system->Unregister(this);
    }
}

void AudioSource::OnEnable() {
    m_system = AudioSystem::Get();
    if (!m_system) return;
    {
        // The inner block releases the lock before Play, which takes it itself. The clip is
        // assigned even when nothing starts, so that the time functions have a frequency to work
        // with.
        auto lock = m_system->Lock();
        m_playback = m_system->Register(this);
        PushParameters();
        m_playback->main.clip = m_clip ? m_clip->pcm() : nullptr;
    }
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    if (!m_system || !m_playback) return;
    auto lock = m_system->Lock();
    m_system->Unregister(this);
    m_playback = nullptr;
    m_system = nullptr;
}

// Requires a registered source and the lock already held by the caller. The group gain is the
// value at this moment, so a mixer volume that moves later needs another push.
void AudioSource::PushParameters() {
    m_playback->volume = ClampVolume(m_volume);
    m_playback->pitch = ClampPitch(m_pitch);
    m_playback->mute = m_mute;
    m_playback->main.loop = m_loop;
    m_playback->groupGain = GroupGain();
}

float AudioSource::GroupGain() const { return m_output ? m_output->gain() : 1.0f; }

bool AudioSource::CanPlay(const char* call) const {
    if (m_playback) return true;
    Log::Warning("AudioSource on \"{}\": {} ignored: the object is inactive or the source disabled", HolderName(*this), call);
    return false;
}

// Setting the same clip again changes nothing and lets it play on. A different clip replaces the
// main voice with a fresh one, which drops its position and delay; one-shots already sounding are
// left alone.
void AudioSource::setClip(AudioClip* clip) {
    if (clip == m_clip.get()) return;
    m_clip = clip;
    if (!m_playback) return;
    auto lock = m_system->Lock();
    m_playback->main = Voice{};
    m_playback->main.loop = m_loop;
    m_playback->main.clip = clip ? clip->pcm() : nullptr;
}

void AudioSource::Refresh() {
    if (!m_playback) return;
    auto lock = m_system->Lock();
    PushParameters();
}

void AudioSource::setVolume(float volume) {
    m_volume = ClampVolume(volume);
    Refresh();
}

void AudioSource::setPitch(float pitch) {
    m_pitch = ClampPitch(pitch);
    Refresh();
}

void AudioSource::setLoop(bool loop) {
    m_loop = loop;
    Refresh();
}

void AudioSource::setMute(bool mute) {
    m_mute = mute;
    Refresh();
}

void AudioSource::setOutputAudioMixerGroup(AudioMixerGroup* group) {
    m_output = group;
    Refresh();
}

void AudioSource::Play() { Play(0); }

// Restarts the main voice from the beginning, even if it is already playing, and lifts a pause.
// The samples are fetched from the clip again, so data changed by SetData is heard from the next
// Play on. Capping the delay at 2^40 keeps the conversion to a signed number in range.
void AudioSource::Play(std::uint64_t delayInSamples) {
    if (!CanPlay("Play")) return;
    AudioClip* c = m_clip.get();
    if (!c) {
        Log::Warning("AudioSource on \"{}\": Play without a clip", HolderName(*this));
        return;
    }
    // The output runs at 44.1 kHz, so a delay in samples at 44.1 kHz is a delay in output frames.
    long long delay = static_cast<long long>(std::min<std::uint64_t>(delayInSamples, 1ull << 40));
    auto lock = m_system->Lock();
    Voice& v = m_playback->main;
    v.clip = c->pcm();
    v.position = 0;
    v.delay = delay;
    v.loop = m_loop;
    v.playing = true;
    m_playback->paused = false;
}

// Half a second becomes 22050 frames at 44.1 kHz. Negative or non-finite times mean no delay, and
// the cap of 1e12 is applied before rounding because llround needs a result that fits its type.
void AudioSource::PlayDelayed(float seconds) {
    double frames = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) * SoftwareMixer::kSampleRate : 0.0;
    Play(static_cast<std::uint64_t>(std::llround(std::min(frames, 1e12))));
}

// Each call adds a voice of its own, so the same clip can overlap with itself and the main voice
// is not disturbed. The scale has no upper limit here, only a floor of 0. Pause is not lifted,
// unlike in Play.
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Error("AudioSource on \"{}\": PlayOneShot without a clip", HolderName(*this));
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    auto lock = m_system->Lock();
    Voice shot;
    shot.clip = clip->pcm();
    shot.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    shot.playing = true;
    m_playback->oneShots.push_back(std::move(shot));
}

// Ends the one-shots as well as the main voice, and clears the pause so that it does not carry
// over.
void AudioSource::Stop() {
    if (!m_playback) return;
    auto lock = m_system->Lock();
    Voice& v = m_playback->main;
    v.playing = false;
    v.position = 0;
    v.delay = 0;
    m_playback->oneShots.clear();
    m_playback->paused = false;
}

void AudioSource::Pause() {
    if (!m_playback) return;
    auto lock = m_system->Lock();
    m_playback->paused = true;
}

void AudioSource::UnPause() {
    if (!m_playback) return;
    auto lock = m_system->Lock();
    m_playback->paused = false;
}

// Covers the main voice only; a source with nothing but one-shots sounding reports false.
bool AudioSource::isPlaying() const {
    if (!m_playback) return false;
    auto lock = m_system->Lock();
    return m_playback->main.playing && !m_playback->paused;
}

// One-shots are matched by their sample buffer, as a voice holds no pointer to its clip. A null
// clip counts them all.
int AudioSource::oneShotsPlaying(const AudioClip* clip) const {
    if (!m_playback) return 0;
    auto lock = m_system->Lock();
    int count = 0;
    for (const Voice& v : m_playback->oneShots)
        if (v.playing && (!clip || v.clip == clip->pcm())) ++count;
    return count;
}

// Unlike isPlaying, this includes one-shots and still returns true while paused.
bool AudioSource::AnythingPlaying() const {
    if (!m_playback) return false;
    auto lock = m_system->Lock();
    if (m_playback->main.playing) return true;
    for (const Voice& v : m_playback->oneShots)
        if (v.playing) return true;
    return false;
}

float AudioSource::time() const {
    if (!m_playback) return 0.0f;
    auto lock = m_system->Lock();
    const Voice& v = m_playback->main;
    return v.clip && v.clip->frequency > 0 ? static_cast<float>(v.position / v.clip->frequency) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (!m_playback) return;
    auto lock = m_system->Lock();
    Voice& v = m_playback->main;
    if (!v.clip || !std::isfinite(seconds)) return;
    // Limits the position to the last frame: in a clip of 44100 frames at 44100 Hz, 2 seconds
    // would be frame 88200 and becomes 44099. The inner max keeps the upper bound at 0 for an
    // empty clip, since clamp needs its bounds in order.
    v.position = std::clamp(static_cast<double>(seconds) * v.clip->frequency, 0.0, static_cast<double>(std::max(v.clip->frames - 1, 0)));
}

int AudioSource::timeSamples() const {
    if (!m_playback) return 0;
    auto lock = m_system->Lock();
    return static_cast<int>(m_playback->main.position);
}

void AudioSource::setTimeSamples(int samples) {
    if (!m_playback) return;
    auto lock = m_system->Lock();
    Voice& v = m_playback->main;
    if (!v.clip) return;
    v.position = std::clamp(samples, 0, std::max(v.clip->frames - 1, 0));
}

// The system is looked up before the holder is created, so without audio no object is left in the
// scene. The source is set up before Play because setClip would reset a voice that had already
// started. It is then handed to the system as temporary, and the caller gets no handle to stop it.
void AudioSource::PlayClipAtPoint(AudioClip* clip, const glm::vec3& position, float volume) {
    if (!clip) {
        Log::Error("AudioSource::PlayClipAtPoint: no clip given");
        return;
    }
    AudioSystem* system = AudioSystem::Get();
    if (!system) return;
    SceneObject* holder = SceneObject::Create("One shot audio");
    holder->transform()->setPosition(position);
    auto* source = holder->AddComponent<AudioSource>();
    source->setClip(clip);
    source->setVolume(volume);
    source->setSpatialBlend(1.0f);
    source->Play();
    system->AddTemporary(source);
}

}  // namespace engine
