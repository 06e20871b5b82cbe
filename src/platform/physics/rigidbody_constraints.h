#pragma once
// RigidbodyConstraints: axes a body may not move along or turn about (world axes), as bit flags.
// Content gives a number or a list of names: "constraints": ["FreezePositionX", "FreezePositionZ"].
#include <nlohmann/json.hpp>

#include "platform/content/field_codec.h"

namespace engine {

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) { return RigidbodyConstraints(int(a) | int(b)); }
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) { return RigidbodyConstraints(int(a) & int(b)); }
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) { return RigidbodyConstraints(~int(a) & int(RigidbodyConstraints::FreezeAll)); }
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int(set) & int(flag)) == int(flag); }  // every bit of flag is set

template <>
struct FieldCodec<RigidbodyConstraints> {  // a number, a name, or a list of names
    static void Read(const nlohmann::json& v, RigidbodyConstraints& out, LoadContext& ctx);
    static void Copy(const RigidbodyConstraints& s, RigidbodyConstraints& d, CopyContext&) { d = s; }
};

}  // namespace engine
