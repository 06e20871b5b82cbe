#pragma once
// GroupVolumes: the volumes a snapshot gives to mixer groups, written in content as an object
// of group name → decibels: { "Music": 0, "SFX": -80 }.
#include <string>
#include <utility>
#include <vector>

#include "platform/content/field_codec.h"

namespace engine {

struct GroupVolumes {
    std::vector<std::pair<std::string, float>> entries;  // in file order
};

template <>
struct FieldCodec<GroupVolumes> {
    static void Read(const nlohmann::json& v, GroupVolumes& out, LoadContext& ctx);
    static void Copy(const GroupVolumes& s, GroupVolumes& d, CopyContext&) { d = s; }
};

}  // namespace engine
