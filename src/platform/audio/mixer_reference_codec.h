#pragma once
// Content references to a mixer's groups and snapshots: "asset:<mixer path>#<name>",
// e.g. "asset:audio/MainMixer#Music"; null leaves the field empty.
#include "platform/content/field_codec.h"

namespace engine {

class AudioMixerGroup;
class AudioMixerSnapshot;

template <>
struct FieldCodec<Ref<AudioMixerGroup>> {
    static void Read(const nlohmann::json& v, Ref<AudioMixerGroup>& out, LoadContext& ctx);
    static void Copy(const Ref<AudioMixerGroup>& s, Ref<AudioMixerGroup>& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Ref<AudioMixerSnapshot>> {
    static void Read(const nlohmann::json& v, Ref<AudioMixerSnapshot>& out, LoadContext& ctx);
    static void Copy(const Ref<AudioMixerSnapshot>& s, Ref<AudioMixerSnapshot>& d, CopyContext&) { d = s; }
};

}  // namespace engine
