#pragma once
// AudioClip: a sound as float PCM. As a data asset ("AudioClip") it loads the WAV named by its
// "file" field (relative to the content folder); a missing or malformed file gives one error
// line and a clip of length 0.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip_samples.h"
#include "platform/content/type_registry.h"
#include "platform/scene/data_asset.h"

namespace engine {

class AudioClip : public DataAsset {
public:
    AudioClip();
    // A clip from frames × channels interleaved samples, owned by the running engine (null without one).
    static AudioClip* Create(std::string name, int samples, int channels, int frequency, const std::vector<float>& data);

    float length() const;          // seconds
    int frequency() const;         // frames per second
    int channels() const;          // 1 or 2
    int samples() const;           // frames (samples per channel)
    const std::string& file() const { return m_file; }  // the WAV path it was loaded from
    bool GetData(std::vector<float>& out, int offsetSamples) const;  // fills out (interleaved) from that frame; false when out of range
    bool SetData(const std::vector<float>& data, int offsetSamples); // overwrites frames from that frame; false when out of range

    void OnLoaded() override;  // decodes the file
    static void Reflect(TypeBuilder<AudioClip>& t);

private:
    friend class AudioSource;
    std::shared_ptr<const ClipSamples> pcm() const { return m_pcm; }  // shared with the voices that play it
    std::string m_file;
    std::shared_ptr<const ClipSamples> m_pcm;
};

}  // namespace engine
