#pragma once
// The content records of an AudioMixer asset:
//   "groups":    [ { "name": "Master" }, { "name": "Music", "parent": "Master", "volume": 0 }, ... ]
//   "snapshots": [ { "name": "All", "volumes": { "Music": 0, "SFX": 0 } }, ... ]
//   "exposedParameters": [ { "name": "MusicVolume", "group": "Music" } ]
#include <string>

#include "platform/audio/group_volumes.h"
#include "platform/content/type_registry.h"

namespace engine {

struct AudioMixerGroupSettings {
    std::string name;
    std::string parent;   // empty only for the root group
    float volume = 0.0f;  // dB at start and wherever a snapshot does not name the group
    static void Reflect(TypeBuilder<AudioMixerGroupSettings>& t);
};

struct AudioMixerSnapshotSettings {
    std::string name;
    GroupVolumes volumes;  // dB per group name; unnamed groups take their own "volume"
    static void Reflect(TypeBuilder<AudioMixerSnapshotSettings>& t);
};

struct ExposedParameterSettings {
    std::string name;   // what GetFloat / SetFloat call it
    std::string group;  // the group whose volume it is
    static void Reflect(TypeBuilder<ExposedParameterSettings>& t);
};

}  // namespace engine
