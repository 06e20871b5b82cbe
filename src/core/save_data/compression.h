#pragma once
// Gzip (RFC 1952) of texts, carried as Base64 text; used for the stored buckets.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace TBCore::Utils {

class Compression {
public:
    static constexpr std::size_t MAX_DECOMPRESSED_BYTES = std::size_t{64} << 20;  // larger outputs count as damaged data

    // Base64 of the gzip stream of the text's bytes; nothing when zlib fails.
    static std::optional<std::string> CompressStringGZip(std::string_view text);
    // Inverse of CompressStringGZip; nothing when the Base64 or the gzip stream is
    // bad, and error (if given) then says which in a few words.
    static std::optional<std::string> DecompressStringGZip(std::string_view base64Text, std::string* error = nullptr);
    // What a damaged or cut-short text still holds: the Base64 up to its first
    // character that does not belong (whole groups of four only), inflated up to
    // the first fault of the gzip stream. error is left empty when the text was
    // sound, else it says what was wrong.
    static std::string SalvageStringGZip(std::string_view base64Text, std::string& error);

    static std::optional<std::string> GZip(std::string_view bytes);
    // Accepts one or more concatenated gzip members and nothing after them.
    // On a fault, partial (if given) gets the output inflated before it.
    static std::optional<std::string> GUnzip(std::string_view bytes, std::string* error = nullptr, std::string* partial = nullptr);
};

}  // namespace TBCore::Utils
