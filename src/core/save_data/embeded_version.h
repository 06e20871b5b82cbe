#pragma once
// Version of the core library, stored in every bucket wrapper and by the use statistics.
#include <string_view>

namespace TBCore {

struct EmbededVersion {
    static constexpr std::string_view VERSION = "0.0.1.0";
};

}  // namespace TBCore
