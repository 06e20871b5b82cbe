/*
 * Holds decoded sound in a sample buffer behind a shared pointer, filled either from values passed
 * in by code or from the WAV file named in the content field when the asset is loaded. New samples
 * go into a fresh buffer that replaces the pointer, so whoever holds the earlier pointer keeps the
 * old sound unchanged. The constructor sets the pointer to an empty buffer, which is why the
 * accessors dereference it without a check.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/wav_file.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"
#include "platform/scene/detail/world.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioClip, "AudioClip");

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) { t.Field("file", &AudioClip::m_file); }

AudioClip::AudioClip() : m_pcm(std::make_shared<ClipSamples>()) {}

AudioClip* AudioClip::Create(std::string name, int samples, int channels, int frequency, const std::vector<float>& data) {
    if (!EngineHub::Exists()) {
        Log::Error("AudioClip::Create(\"{}\"): no engine is running", name);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->setName(name);
    auto pcm = std::make_shared<ClipSamples>();
    // The values must cover samples times channels: 100 stereo samples need 200 values, and extra
    // ones are ignored. If the check fails, pcm keeps its defaults and the caller still gets a
    // clip; null is returned only when no engine is running.
    if (samples < 0 || (channels != 1 && channels != 2) || frequency <= 0 ||
        data.size() < static_cast<std::size_t>(samples) * static_cast<std::size_t>(std::max(channels, 0))) {
        Log::Error("AudioClip::Create(\"{}\"): {} samples of {} channels at {} Hz do not fit {} values (mono or stereo only); the clip is empty",
                   name, samples, channels, frequency, data.size());
    } else {
        pcm->channels = channels;
        pcm->frequency = frequency;
        pcm->frames = samples;
        pcm->data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(samples) * channels);
    }
    clip->m_pcm = std::move(pcm);
    AudioClip* raw = clip.get();
    World::Get().resources().ownedAssets.push_back(std::move(clip));
    return raw;
}

float AudioClip::length() const { return m_pcm->frequency > 0 ? static_cast<float>(m_pcm->frames) / m_pcm->frequency : 0.0f; }
int AudioClip::frequency() const { return m_pcm->frequency; }
int AudioClip::channels() const { return m_pcm->channels; }
int AudioClip::samples() const { return m_pcm->frames; }

// The size of out decides how much is copied, cut off at the end of the clip; elements beyond that
// keep their old values. For a stereo clip, offset 100 starts at element 200. An offset equal to
// the frame count succeeds and copies nothing.
bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples > m_pcm->frames) return false;
    std::size_t from = static_cast<std::size_t>(offsetSamples) * m_pcm->channels;
    std::size_t count = std::min(out.size(), m_pcm->data.size() - from);
    std::copy_n(m_pcm->data.begin() + static_cast<std::ptrdiff_t>(from), count, out.begin());
    return true;
}

// The length of the clip is fixed here: values that would run past its end are dropped.
bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > m_pcm->frames) return false;
    // Copy on write: voices already playing keep the samples they started with.
    auto copy = std::make_shared<ClipSamples>(*m_pcm);
    std::size_t from = static_cast<std::size_t>(offsetSamples) * copy->channels;
    std::size_t count = std::min(data.size(), copy->data.size() - from);
    std::copy_n(data.begin(), count, copy->data.begin() + static_cast<std::ptrdiff_t>(from));
    m_pcm = std::move(copy);
    return true;
}

void AudioClip::OnLoaded() {
    auto pcm = std::make_shared<ClipSamples>();
    std::string where = "AudioClip \"" + assetPath() + "\"";
    std::filesystem::path relative(m_file);
    bool inside = !m_file.empty() && !relative.is_absolute();
    // Whole path components are compared, so a/../b.wav is refused while a..b.wav passes.
    for (const auto& part : relative) inside = inside && part != "..";
    std::string problem;
    if (m_file.empty()) {
        Log::Error("{}: no \"file\" given; the clip is empty", where);
    } else if (!inside) {
        Log::Error("{}: \"{}\" is not a path inside the content folder; the clip is empty", where, m_file);
    } else if (!WavFile::Read(EngineHub::Current().contentDir() + "/" + m_file, *pcm, problem)) {
        Log::Error("{}: {}: {}; the clip is empty", where, m_file, problem);
        *pcm = ClipSamples{};
    }
    m_pcm = std::move(pcm);
}

}  // namespace engine
