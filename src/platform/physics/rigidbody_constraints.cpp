/*
 * Reads constraint flags from JSON given as a number, one name or a list of names. All forms end
 * in the same bit set. Any value that is refused is reported through the load context and leaves
 * the target as it was.
 */
#include "platform/physics/rigidbody_constraints.h"

#include <string>
#include <utility>

namespace engine {
namespace {

// Combined names sit beside the single axes, so FreezePosition can stand for 2 | 4 | 8 = 14.
const std::pair<const char*, RigidbodyConstraints> kNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// Matches the exact spelling, including case, and leaves out untouched when nothing matches.
bool ByName(const std::string& name, RigidbodyConstraints& out) {
    for (const auto& [n, value] : kNames)
        if (name == n) {
            out = value;
            return true;
        }
    return false;
}

}  // namespace

void FieldCodec<RigidbodyConstraints>::Read(const nlohmann::json& v, RigidbodyConstraints& out, LoadContext& ctx) {
    constexpr int kAll = int(RigidbodyConstraints::FreezeAll);
    if (v.is_number_integer()) {
        int bits = v.get<int>();
        // Only bits within 126 are accepted: 10 (8 + 2) freezes X and Z positions, while 3 is
        // refused for its lowest bit.
        if (bits < 0 || (bits & ~kAll) != 0) ctx.Error("constraints " + std::to_string(bits) + " hold bits that name no axis");
        else out = RigidbodyConstraints(bits);
        return;
    }
    auto readName = [&](const nlohmann::json& e, RigidbodyConstraints& flag) {
        if (!e.is_string()) {
            ctx.Error(std::string("expected a constraint name, found ") + JsonKindName(e));
            return false;
        }
        if (!ByName(e.get<std::string>(), flag)) {
            ctx.Error("unknown constraint \"" + e.get<std::string>() + "\"");
            return false;
        }
        return true;
    };
    if (v.is_string()) {
        // Has no initial value, so it may be read only after readName returns true.
        RigidbodyConstraints flag;
        if (readName(v, flag)) out = flag;
        return;
    }
    if (v.is_array()) {
        // Names gather in a local, so one bad entry discards the whole list. An empty list gives
        // None.
        RigidbodyConstraints all = RigidbodyConstraints::None;
        for (const auto& e : v) {
            RigidbodyConstraints flag;
            if (!readName(e, flag)) return;
            all = all | flag;
        }
        out = all;
        return;
    }
    ctx.Error(std::string("expected constraint flags (a number or a list of names), found ") + JsonKindName(v));
}

}  // namespace engine
