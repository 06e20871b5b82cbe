#include "audio/audio_channel.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_clip_reference.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_object.h"

ENGINE_REGISTER_TYPE(TBAudio::AudioChannel, "AudioChannel");

namespace TBAudio {
namespace {

constexpr float kVolumeTolerance = 1e-5f;  // volumes this close count as equal
bool IsInstant(float seconds) { return !(seconds > kVolumeTolerance); }  // about 0, negative or NaN

}  // namespace

void AudioChannel::Reflect(engine::TypeBuilder<AudioChannel>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("m_baseVolume", &AudioChannel::m_baseVolume, engine::FieldRange::Fraction());
}

void AudioChannel::Init(engine::AudioMixerGroup* group) {
    m_audioMixerGroup = group;
    engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);  // the channel starts its clips itself
    source->setOutputAudioMixerGroup(group);
    m_audioSource = source;
}

engine::AudioSource* AudioChannel::Source(const char* call) const {
    engine::AudioSource* source = m_audioSource.get();
    if (!source) engine::Log::Error("AudioChannel \"{}\": {} before Init (the channel has no audio source)", gameObject()->name(), call);
    return source;
}

void AudioChannel::SetVolume(float volume) { m_baseVolume = volume; }

void AudioChannel::SetLooping(bool looping) {
    if (engine::AudioSource* source = Source("SetLooping")) source->setLoop(looping);
}

void AudioChannel::Play(const AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    if (!clipRef || !clipRef->audioClip) return;
    engine::AudioSource* source = Source("Play");
    if (!source) return;
    if (source->isPlaying() && !force) return;  // the clip already playing goes on

    engine::AudioClip* clip = clipRef->audioClip.get();
    source->setClip(clip);
    source->setPitch(pitch);
    m_callback = std::move(callback);
    source->setVolume(m_baseVolume * clipRef->volume);
    source->setLoop(looping);

    // One pending end-of-clip call per channel: the clip this Play replaces never played through,
    // so its call is dropped rather than left to fire the new callback early.
    StopCoroutine(m_endOfClip);
    m_endOfClip = StartCoroutine(EndOfClip(clip->length()));
    source->Play(delay);
}

engine::Routine AudioChannel::EndOfClip(float seconds) {
    // Game time, one clip length: pitch, delay and looping are not taken into account.
    co_await engine::WaitForSeconds(seconds);
    m_endOfClip = {};  // a Play from inside the callback starts a fresh one
    if (m_callback) {
        std::function<void()> callback = m_callback;
        callback();
    }
}

void AudioChannel::PlayOneShot(engine::AudioClip* clip, float volume, float pitch) {
    if (!clip) return;
    engine::AudioSource* source = Source("PlayOneShot");
    if (!source) return;
    source->PlayOneShot(clip, volume);
    source->setPitch(pitch);
}

void AudioChannel::Stop() {
    if (engine::AudioSource* source = Source("Stop")) source->Stop();
}

void AudioChannel::Pause(float time) {
    m_channelPaused = true;
    if (IsInstant(time)) {
        if (engine::AudioSource* source = Source("Pause")) source->Pause();
        return;
    }
    StartFade(0.0f, time);
}

void AudioChannel::Unpause(float time) {
    m_channelPaused = false;
    if (IsInstant(time)) {
        if (engine::AudioSource* source = Source("Unpause")) source->UnPause();
        return;
    }
    StartFade(m_baseVolume, time);
}

void AudioChannel::StartFade(float volume, float time) {
    if (!Source("a fade")) return;
    StopCoroutine(m_pauseFn);
    m_pauseFn = StartCoroutine(Lerp(volume, time));
}

engine::Routine AudioChannel::Lerp(float volume, float time) {
    const float target = std::clamp(volume, 0.0f, 1.0f);  // what a source can hold
    engine::AudioSource* source = m_audioSource.get();
    if (!source) co_return;
    const float start = source->volume();
    if (target > 0.0f) source->UnPause();  // fading up resumes the source
    // The whole distance is covered in `time`, up or down: a fade in from silence rises too.
    const float perSecond = std::abs(target - start) / time;
    while (true) {
        source = m_audioSource.get();
        if (!source) co_return;
        float now = source->volume();
        if (std::abs(now - target) <= kVolumeTolerance) {
            source->setVolume(target);
            if (target <= 0.0f) source->Pause();
            co_return;
        }
        float step = perSecond * engine::Time::deltaTime();
        source->setVolume(now < target ? std::min(target, now + step) : std::max(target, now - step));
        co_await engine::NextFrame();
    }
}

}  // namespace TBAudio
