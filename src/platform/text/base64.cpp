#include "platform/text/base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

std::string EncodeBytes(const unsigned char* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t n = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = size - i;
    if (rest == 1) {
        uint32_t n = uint32_t(data[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t n = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    return EncodeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Base64::Encode(const std::vector<unsigned char>& bytes) { return EncodeBytes(bytes.data(), bytes.size()); }

// Strict decoding: the length is a multiple of four, every character is of the
// alphabet, '=' appears only as one or two final characters, and the bits that
// padding leaves unused are zero (so every accepted text is the one Encode
// would produce). Line breaks and other whitespace are rejected.
std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    std::string out;
    out.reserve(text.size() / 4 * 3);
    const size_t dataChars = text.size() - padding;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            size_t at = i + j;
            int v = 0;
            if (at < dataChars) {
                v = kDecode[static_cast<unsigned char>(text[at])];
                if (v < 0) return std::nullopt;  // '=' in the middle lands here too
            }
            n = (n << 6) | uint32_t(v);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        if (i + 4 < text.size() || padding < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (i + 4 < text.size() || padding < 1) out += static_cast<char>(n & 0xff);
        if (i + 4 >= text.size()) {
            // Unused bits under the padding must be zero.
            if (padding == 2 && (n & 0xffff) != 0) return std::nullopt;
            if (padding == 1 && (n & 0xff) != 0) return std::nullopt;
        }
    }
    return out;
}

}  // namespace engine
