/*
 * Turns flat lists of groups, snapshots and exposed parameters into a group tree, and works out
 * each group's volume in dB whenever it is asked for. Build gives each group an index in tree
 * order, and that index is shared by the group list, the per-group state and the volume list of
 * each snapshot. No per-frame update is needed: a transition stores its end values, start time and
 * duration, and readers interpolate from the clock. A value set through an exposed parameter
 * overrides that result until it is cleared.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"
#include "platform/scene/detail/world.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioMixerGroupSettings, "AudioMixerGroupSettings");
ENGINE_REGISTER_TYPE(AudioMixerSnapshotSettings, "AudioMixerSnapshotSettings");
ENGINE_REGISTER_TYPE(ExposedParameterSettings, "ExposedParameterSettings");
ENGINE_REGISTER_TYPE(AudioMixer, "AudioMixer");

void AudioMixerGroupSettings::Reflect(TypeBuilder<AudioMixerGroupSettings>& t) {
    t.Field("name", &AudioMixerGroupSettings::name).Field("parent", &AudioMixerGroupSettings::parent).Field("volume", &AudioMixerGroupSettings::volume);
}
void AudioMixerSnapshotSettings::Reflect(TypeBuilder<AudioMixerSnapshotSettings>& t) {
    t.Field("name", &AudioMixerSnapshotSettings::name).Field("volumes", &AudioMixerSnapshotSettings::volumes);
}
void ExposedParameterSettings::Reflect(TypeBuilder<ExposedParameterSettings>& t) {
    t.Field("name", &ExposedParameterSettings::name).Field("group", &ExposedParameterSettings::group);
}
void AudioMixer::Reflect(TypeBuilder<AudioMixer>& t) {
    t.Field("groups", &AudioMixer::m_groupSettings)
        .Field("snapshots", &AudioMixer::m_snapshotSettings)
        .Field("exposedParameters", &AudioMixer::m_exposedSettings)
        .Field("startSnapshot", &AudioMixer::m_startSnapshot);
}

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

AudioMixer* AudioMixer::Create(std::string name, std::vector<AudioMixerGroupSettings> groups, std::vector<AudioMixerSnapshotSettings> snapshots) {
    if (!EngineHub::Exists()) {
        Log::Error("AudioMixer::Create(\"{}\"): no engine is running", name);
        return nullptr;
    }
    auto mixer = std::make_unique<AudioMixer>();
    mixer->setName(name);
    mixer->setAssetPath(name);
    mixer->m_groupSettings = std::move(groups);
    mixer->m_snapshotSettings = std::move(snapshots);
    mixer->Build();
    AudioMixer* raw = mixer.get();
    World::Get().resources().ownedAssets.push_back(std::move(mixer));
    return raw;
}

void AudioMixer::OnLoaded() { Build(); }

// Runs in a fixed order: groups first, then snapshots and exposed parameters, which look groups up
// by name, and finally the state, which the start snapshot writes to. A bad entry costs one error
// line and is skipped, while the rest is still built. Rebuilding destroys the old group and
// snapshot objects, so pointers to them must not be kept across a call.
void AudioMixer::Build() {
    const std::string where = "AudioMixer \"" + (assetPath().empty() ? name() : assetPath()) + "\"";
    m_groups.clear();
    m_snapshots.clear();
    m_exposed.clear();

    // Children by parent name, in file order; a group reached from the single root is kept.
    std::unordered_map<std::string, int> byName;
    std::vector<int> roots;
    for (int i = 0; i < static_cast<int>(m_groupSettings.size()); ++i) {
        const auto& g = m_groupSettings[i];
        if (g.name.empty()) {
            Log::Error("{}: group {} has no name; it is left out", where, i);
            continue;
        }
        // Only the first entry of a name enters the map. The later test that the map gives back
        // the same index i therefore filters out both unnamed and repeated entries.
        if (!byName.emplace(g.name, i).second) {
            Log::Error("{}: group \"{}\" is given twice; the second is left out", where, g.name);
            continue;
        }
        if (g.parent.empty()) roots.push_back(i);
    }
    if (roots.empty()) {
        if (!m_groupSettings.empty()) Log::Error("{}: no root group (one group must have no parent); the mixer has no groups", where);
        return;
    }
    for (size_t r = 1; r < roots.size(); ++r)
        Log::Error("{}: group \"{}\" has no parent but \"{}\" is already the root; it is left out", where, m_groupSettings[roots[r]].name,
                   m_groupSettings[roots[0]].name);

    std::vector<float> baseVolume;
    std::vector<bool> placed(m_groupSettings.size(), false);
    // Places a group and then its descendants, depth first, so a parent always has a lower index
    // than its children. Master, Music (in Master), SFX (in Master) and Drums (in Music) in file
    // order become Master 0, Music 1, Drums 2 and SFX 3, and the path of Drums is
    // Master/Music/Drums. The base volume is appended in the same step as the group, which keeps
    // both lists on the same index.
    std::function<void(int, AudioMixerGroup*)> place = [&](int settingsIndex, AudioMixerGroup* parent) {
        placed[settingsIndex] = true;
        const auto& s = m_groupSettings[settingsIndex];
        std::string path = parent ? parent->path() + "/" + s.name : s.name;
        auto group = std::make_unique<AudioMixerGroup>(this, static_cast<int>(m_groups.size()), parent, path);
        group->setName(s.name);
        AudioMixerGroup* raw = group.get();
        m_groups.push_back(std::move(group));
        baseVolume.push_back(s.volume);
        for (int i = 0; i < static_cast<int>(m_groupSettings.size()); ++i) {
            auto it = byName.find(m_groupSettings[i].name);
            // Skipping placed entries means each group is placed at most once, so the recursion
            // ends.
            if (it == byName.end() || it->second != i || placed[i]) continue;
            if (m_groupSettings[i].parent == s.name) place(i, raw);
        }
    };
    place(roots[0], nullptr);
    // Whatever was not reached from the root is reported here. Entries without a parent are passed
    // over because the extra roots already had their error line above. Groups that name each other
    // as parent end up here too, since no path from the root leads to them.
    for (int i = 0; i < static_cast<int>(m_groupSettings.size()); ++i) {
        auto it = byName.find(m_groupSettings[i].name);
        if (placed[i] || it == byName.end() || it->second != i || m_groupSettings[i].parent.empty()) continue;
        const std::string& parent = m_groupSettings[i].parent;
        if (byName.count(parent))
            Log::Error("{}: group \"{}\" is not below the root (its parent \"{}\" is left out or in a loop); it is left out", where,
                       m_groupSettings[i].name, parent);
        else
            Log::Error("{}: group \"{}\" names parent \"{}\", which is not a group of the mixer; it is left out", where, m_groupSettings[i].name, parent);
    }

    for (const auto& s : m_snapshotSettings) {
        // The lookup sees only the snapshots built so far, so of two with the same name the first
        // is kept.
        if (s.name.empty() || FindSnapshot(s.name)) {
            Log::Error("{}: snapshot \"{}\" is unnamed or given twice; it is left out", where, s.name);
            continue;
        }
        // Starting from the base volumes gives each snapshot one value per group, even for groups
        // it does not name. TransitionToSnapshot relies on this when it indexes the list without a
        // check.
        std::vector<float> volumes = baseVolume;
        for (const auto& [groupName, dB] : s.volumes.entries) {
            if (AudioMixerGroup* g = FindGroup(groupName)) volumes[g->index()] = dB;
            else Log::Error("{}: snapshot \"{}\" sets group \"{}\", which is not a group of the mixer", where, s.name, groupName);
        }
        auto snapshot = std::make_unique<AudioMixerSnapshot>(this, s.name, std::move(volumes));
        snapshot->setName(s.name);
        m_snapshots.push_back(std::move(snapshot));
    }

    for (const auto& p : m_exposedSettings) {
        AudioMixerGroup* g = FindGroup(p.group);
        if (p.name.empty() || !g) {
            Log::Error("{}: exposed parameter \"{}\" needs a name and a group of the mixer (\"{}\"); it is left out", where, p.name, p.group);
            continue;
        }
        m_exposed.emplace_back(p.name, g->index());
    }

    m_state.assign(m_groups.size(), GroupState{});
    // Both ends start at the group's own volume, and the zero duration below makes that value
    // apply at once. A start snapshot can only be applied after this, as it overwrites these
    // entries.
    for (size_t i = 0; i < m_groups.size(); ++i) m_state[i].from = m_state[i].to = baseVolume[i];
    m_transitionStart = Now();
    m_transitionSeconds = 0;
    if (!m_startSnapshot.empty()) {
        if (AudioMixerSnapshot* start = FindSnapshot(m_startSnapshot)) TransitionToSnapshot(*start, 0);
        else Log::Error("{}: start snapshot \"{}\" is not a snapshot of the mixer", where, m_startSnapshot);
    }
}

double AudioMixer::Now() const { return EngineHub::Exists() ? EngineHub::Current().clock().realtime : 0.0; }

// Expects a valid index. Going from 0 dB to -20 dB over 2 seconds, the value after 0.5 seconds is
// 0 + (-20 - 0) * 0.25 = -5 dB. The clamp holds the end value once the time is up, and the early
// return avoids dividing by a zero duration.
float AudioMixer::TransitionValue(int index) const {
    const GroupState& s = m_state[index];
    if (m_transitionSeconds <= 0) return s.to;
    double t = std::clamp((Now() - m_transitionStart) / m_transitionSeconds, 0.0, 1.0);
    return static_cast<float>(s.from + (s.to - s.from) * t);
}

// A pinned value hides the transition but does not stop it. An index outside the state gives 0 dB,
// which is a gain of 1.
float AudioMixer::GroupVolume(int index) const {
    if (index < 0 || index >= static_cast<int>(m_state.size())) return 0.0f;
    return m_state[index].pinned ? m_state[index].pinnedValue : TransitionValue(index);
}

// -20 dB gives 0.1 and 0 dB gives 1; anything above +20 dB is held at a gain of 10. The negated
// comparison is what sends NaN to silence, because each comparison with NaN is false.
float AudioMixer::DecibelsToGain(float dB) {
    if (!(dB > -80.0f)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(dB, 20.0f) / 20.0f);
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
    if (snapshot.audioMixer() != this) {
        Log::Error("AudioMixer \"{}\": snapshot \"{}\" belongs to another mixer", name(), snapshot.name());
        return;
    }
    // TransitionValue still reads the previous start time and duration, so both may be replaced
    // only after this loop. Interrupting a move from 0 to -20 dB at its halfway point makes -10 dB
    // the new starting value. Pinned groups get new ends as well, ready for when they are
    // released.
    for (size_t i = 0; i < m_state.size(); ++i) {
        m_state[i].from = TransitionValue(static_cast<int>(i));  // from where the group is now, even mid-transition
        m_state[i].to = snapshot.volumes()[i];
    }
    m_transitionStart = Now();
    // Negative and non-finite durations count as zero, so the change is immediate.
    m_transitionSeconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
}

std::vector<AudioMixerGroup*> AudioMixer::groups() const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : m_groups) out.push_back(g.get());
    return out;
}

std::vector<AudioMixerSnapshot*> AudioMixer::snapshots() const {
    std::vector<AudioMixerSnapshot*> out;
    for (const auto& s : m_snapshots) out.push_back(s.get());
    return out;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : m_groups)
        if (g->name() == name || g->path() == name) return g.get();
    return nullptr;
}

// Walks up from each group until it meets the requested one, so the result includes that group and
// stays in tree order. An unknown name gives an empty list, unlike an empty name, which gives all
// groups.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    if (subPath.empty()) return groups();
    std::vector<AudioMixerGroup*> out;
    AudioMixerGroup* top = FindGroup(subPath);
    if (!top) return out;
    for (const auto& g : m_groups)
        for (AudioMixerGroup* up = g.get(); up; up = up->parent())
            if (up == top) {
                out.push_back(g.get());
                break;
            }
    return out;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& s : m_snapshots)
        if (s->name() == name) return s.get();
    return nullptr;
}

int AudioMixer::ExposedGroup(std::string_view name) const {
    for (const auto& [n, index] : m_exposed)
        if (n == name) return index;
    return -1;
}

// The pin belongs to the group, not to the parameter, so two parameters exposing the same group
// share one value. A non-finite value becomes -80 dB, which DecibelsToGain treats as silence.
bool AudioMixer::SetFloat(std::string_view name, float dB) {
    int index = ExposedGroup(name);
    if (index < 0) {
        Log::Warning("AudioMixer \"{}\": no exposed parameter \"{}\"", this->name(), name);
        return false;
    }
    m_state[index].pinned = true;
    m_state[index].pinnedValue = std::isfinite(dB) ? dB : -80.0f;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const {
    int index = ExposedGroup(name);
    if (index < 0) return false;
    dB = GroupVolume(index);
    return true;
}

// The group returns at once to wherever the transition stands now, which can be a jump in volume.
bool AudioMixer::ClearFloat(std::string_view name) {
    int index = ExposedGroup(name);
    if (index < 0) return false;
    m_state[index].pinned = false;
    return true;
}

}  // namespace engine
