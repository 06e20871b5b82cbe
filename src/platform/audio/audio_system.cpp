/*
 * Connects audio sources to one software mixer and drives whichever output device was opened. A
 * source registers for a playback record, which the main thread and the device's thread share
 * under the mixer's lock. After each frame the group gains are refreshed first, then the device
 * advances, and last the temporary sources that have fallen silent are destroyed.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/detail/playback.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/software_mixer.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"

namespace engine {

static const bool s_registered =
    RegisterSystemFactory(kAudioSystem, [](EngineHub& e) { return std::unique_ptr<FrameSystem>(std::make_unique<AudioSystem>(e, !e.config().headless)); });

// The mixer is built before either device, as both keep a reference to it. From here on m_device
// is set, so the other methods use it without a check.
AudioSystem::AudioSystem(EngineHub& engine, bool openDevice) : m_engine(engine), m_mixer(std::make_unique<SoftwareMixer>()) {
    if (openDevice) {
        std::string problem;
        m_device = SdlAudioDevice::Open(*m_mixer, problem);
        if (!m_device) Log::Warning("Audio: no sound device could be opened ({}); playing silently", problem);
    }
    if (!m_device) m_device = std::make_unique<NullAudioDevice>(*m_mixer);
}

AudioSystem::~AudioSystem() {
    m_device.reset();  // the device's thread stops pulling before the mixer goes
}

AudioSystem* AudioSystem::Get() { return EngineHub::Exists() ? EngineHub::Current().GetSystem<AudioSystem>() : nullptr; }

const char* AudioSystem::deviceName() const { return m_device->name(); }
float AudioSystem::peakLevel() const { return m_mixer->peakLevel(); }
std::vector<float> AudioSystem::lastBlock() const { return m_mixer->lastBlock(); }
long long AudioSystem::framesMixed() const { return m_mixer->framesRendered(); }

// The caller must store the result in the source's m_playback, because AfterLateUpdate reads it
// for each registered source.
Playback* AudioSystem::Register(AudioSource* source) {
    m_sources.push_back(source);
    return m_mixer->Add();
}

void AudioSystem::Unregister(AudioSource* source) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
    m_mixer->Remove(source->m_playback);
}

// The mutex is not recursive: calling peakLevel() or advancing the null device while holding this
// lock would deadlock.
std::unique_lock<std::mutex> AudioSystem::Lock() { return std::unique_lock<std::mutex>(m_mixer->mutex()); }

void AudioSystem::AddTemporary(AudioSource* source) { m_temporary.emplace_back(source); }

void AudioSystem::AfterLateUpdate(float) {
    if (m_engine.paused() != m_paused) {
        m_paused = m_engine.paused();
        m_device->SetPaused(m_paused);
    }
    {
        auto lock = Lock();
        for (AudioSource* s : m_sources) {
            s->m_playback->groupGain = s->GroupGain();  // snapshots and transitions move group volumes
            auto& shots = s->m_playback->oneShots;
            shots.erase(std::remove_if(shots.begin(), shots.end(), [](const Voice& v) { return !v.playing; }), shots.end());
        }
    }
    // Outside the lock, since the null device's Skip takes it itself.
    m_device->Advance(m_engine.clock().unscaledDelta);
    for (auto it = m_temporary.begin(); it != m_temporary.end();) {
        AudioSource* s = it->get();
        if (s && s->AnythingPlaying()) {
            ++it;
            continue;
        }
        // An empty reference means the source is already gone, and then only the entry is dropped.
        if (s && !s->gameObject()->pendingDestroy()) Destroy(s->gameObject());
        it = m_temporary.erase(it);
    }
}

}  // namespace engine
