/*
 * Reads a JSON object into group and decibel pairs; a value that is no object leaves the target
 * untouched.
 */
#include "platform/audio/group_volumes.h"

namespace engine {

void FieldCodec<GroupVolumes>::Read(const nlohmann::json& v, GroupVolumes& out, LoadContext& ctx) {
    if (!v.is_object()) {
        ctx.Error(std::string("expected an object of group name to decibels, found ") + JsonKindName(v));
        return;
    }
    out.entries.clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
        // One bad entry is reported and skipped while the rest still load.
        if (!it.value().is_number()) {
            ctx.Error("volume of group \"" + it.key() + "\" must be a number of decibels, found " + JsonKindName(it.value()));
            continue;
        }
        out.entries.emplace_back(it.key(), it.value().get<float>());
    }
}

}  // namespace engine
