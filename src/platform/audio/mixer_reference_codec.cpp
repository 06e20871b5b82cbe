/*
 * Turns reference text from content into a pointer to a group or snapshot inside a mixer. Both
 * Read methods share ResolveMixer, which checks the text, loads the mixer and hands back the item
 * name, and then look that name up themselves. Only a JSON null clears the field; after a failure
 * it keeps its earlier value.
 */
#include "platform/audio/mixer_reference_codec.h"

#include "platform/audio/audio_mixer.h"

namespace engine {
namespace {

// Splits "asset:<mixer>#<item>" and loads the mixer; null after one problem line.
AudioMixer* ResolveMixer(const nlohmann::json& v, LoadContext& ctx, std::string& item, const char* kind) {
    if (!v.is_string()) {
        ctx.Error(std::string("expected a mixer ") + kind + " reference text, found " + JsonKindName(v));
        return nullptr;
    }
    std::string text = v.get<std::string>();
    size_t hash = text.find('#');
    // Requires the prefix, a '#' and at least one character after it. The first '#' splits, so an
    // item name may contain another one but a mixer path may not.
    if (text.rfind("asset:", 0) != 0 || hash == std::string::npos || hash + 1 == text.size()) {
        ctx.Error("malformed mixer " + std::string(kind) + " reference \"" + text + "\" (expected \"asset:<mixer path>#<" + kind + " name>\")");
        return nullptr;
    }
    item = text.substr(hash + 1);
    // For "asset:audio/MainMixer#Music" hash is 21: item becomes "Music" and
    // "asset:audio/MainMixer" is resolved, prefix included.
    Object* found = ctx.Resolve(text.substr(0, hash));
    if (!found) return nullptr;
    auto* mixer = dynamic_cast<AudioMixer*>(found);
    if (!mixer) ctx.Error("reference \"" + text + "\": \"" + text.substr(6, hash - 6) + "\" is not an AudioMixer");
    return mixer;
}

}  // namespace

void FieldCodec<Ref<AudioMixerGroup>>::Read(const nlohmann::json& v, Ref<AudioMixerGroup>& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    std::string item;
    AudioMixer* mixer = ResolveMixer(v, ctx, item, "group");
    if (!mixer) return;
    AudioMixerGroup* group = mixer->FindGroup(item);
    if (!group) {
        ctx.Error("mixer \"" + mixer->assetPath() + "\" has no group \"" + item + "\"");
        return;
    }
    out = group;
}

void FieldCodec<Ref<AudioMixerSnapshot>>::Read(const nlohmann::json& v, Ref<AudioMixerSnapshot>& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    std::string item;
    AudioMixer* mixer = ResolveMixer(v, ctx, item, "snapshot");
    if (!mixer) return;
    AudioMixerSnapshot* snapshot = mixer->FindSnapshot(item);
    if (!snapshot) {
        ctx.Error("mixer \"" + mixer->assetPath() + "\" has no snapshot \"" + item + "\"");
        return;
    }
    out = snapshot;
}

}  // namespace engine
