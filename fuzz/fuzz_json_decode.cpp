// Reads arbitrary text with the JSON codec. Whatever reads must write, what is
// written must read again, and a second round must give the same text.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "core/json/json_serializer.h"

using TBCore::Utils::JsonSerializer;
using TBCore::Utils::JsonValue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool success = false;
    const JsonValue value = JsonSerializer::JsonDecode(text, success);

    bool asciiSuccess = false;
    JsonSerializer::JsonDecode(std::span<const std::uint8_t>(data, size), asciiSuccess);

    // Even a partial result must be writable (the reader bounds the nesting).
    const std::optional<std::string> first = JsonSerializer::JsonEncode(value);
    if (!first) std::abort();
    if (!success) return 0;

    bool again = false;
    const JsonValue second = JsonSerializer::JsonDecode(*first, again);
    if (!again) std::abort();
    const std::optional<std::string> secondText = JsonSerializer::JsonEncode(second);
    if (!secondText) std::abort();
    bool third = false;
    const JsonValue thirdValue = JsonSerializer::JsonDecode(*secondText, third);
    if (!third || JsonSerializer::JsonEncode(thirdValue) != secondText) std::abort();
    return 0;
}
