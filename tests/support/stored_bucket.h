#pragma once
// Reads a save-store bucket straight from the stored settings, without the store's own code:
// the entry's JSON wrapper, Base64 and gzip undone here, the bucket's table parsed as JSON.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/storage/stored_settings.h"

namespace testsupport {

inline std::string DecodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        int v = value(c);
        if (v < 0) {
            ADD_FAILURE() << "not Base64: " << c;
            return "";
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

inline std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char buffer[4096];
    int result = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    } while (result == Z_OK);
    EXPECT_EQ(result, Z_STREAM_END);
    inflateEnd(&stream);
    return out;
}

// The table of the bucket stored under storageKey in the open stored settings; null when absent.
inline nlohmann::json StoredBucketTable(std::string_view storageKey) {
    std::string text = engine::StoredSettings::GetString(storageKey);
    if (text.empty()) return nullptr;
    nlohmann::json wrapper = nlohmann::json::parse(text, nullptr, false);
    if (!wrapper.is_object() || !wrapper.contains("data") || !wrapper["data"].is_string()) {
        ADD_FAILURE() << "not a bucket entry: " << text;
        return nullptr;
    }
    EXPECT_EQ(wrapper.value("compressed", false), true);
    return nlohmann::json::parse(Gunzip(DecodeBase64(wrapper["data"].get<std::string>())), nullptr, false);
}

}  // namespace testsupport
