#pragma once
// AudioMixer: a data asset ("AudioMixer") with a tree of groups, snapshots of group volumes and
// exposed volume parameters. Content form: see audio_mixer_settings.h; "startSnapshot" optionally
// names the snapshot it starts in. Volumes are in dB; -80 dB or below is silence.
// Snapshot transitions interpolate each group's dB value linearly over real (unscaled) time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_mixer_settings.h"
#include "platform/audio/audio_mixer_snapshot.h"
#include "platform/content/type_registry.h"
#include "platform/scene/data_asset.h"

namespace engine {

class AudioMixer : public DataAsset {
public:
    AudioMixer();
    ~AudioMixer() override;
    // A mixer built in code, owned by the running engine (null without one). Problems: one error line each.
    static AudioMixer* Create(std::string name, std::vector<AudioMixerGroupSettings> groups, std::vector<AudioMixerSnapshotSettings> snapshots = {});

    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;  // "": all in tree order; else that group (by name or path) and those below it
    AudioMixerGroup* FindGroup(std::string_view name) const;                          // by name or path, or null
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;                    // or null
    std::vector<AudioMixerGroup*> groups() const;                                     // tree order (parents before children, siblings in file order)
    std::vector<AudioMixerSnapshot*> snapshots() const;                               // file order

    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);  // what AudioMixerSnapshot::TransitionTo does
    bool SetFloat(std::string_view name, float dB);          // exposed parameter: holds its group at dB (snapshots no longer move it); false + warning if unknown
    bool GetFloat(std::string_view name, float& dB) const;   // current value of an exposed parameter; false if unknown
    bool ClearFloat(std::string_view name);                  // gives the group back to the snapshots; false if unknown

    float GroupVolume(int index) const;     // current dB of the group at that tree index
    static float DecibelsToGain(float dB);  // 10^(dB/20), 0 at -80 dB or below, at most +20 dB

    void OnLoaded() override;  // builds the tree from the content fields
    static void Reflect(TypeBuilder<AudioMixer>& t);

private:
    struct GroupState {
        float from = 0, to = 0;  // transition ends in dB
        bool pinned = false;     // held by an exposed parameter
        float pinnedValue = 0;
    };
    void Build();
    double Now() const;
    float TransitionValue(int index) const;
    int ExposedGroup(std::string_view name) const;  // tree index, or -1

    std::vector<AudioMixerGroupSettings> m_groupSettings;
    std::vector<AudioMixerSnapshotSettings> m_snapshotSettings;
    std::vector<ExposedParameterSettings> m_exposedSettings;
    std::string m_startSnapshot;

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;       // tree order
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::vector<std::pair<std::string, int>> m_exposed;           // parameter name → group index
    std::vector<GroupState> m_state;
    double m_transitionStart = 0;
    double m_transitionSeconds = 0;
};

}  // namespace engine
