/*
 * Packs text into gzip carried as Base64 and unpacks it again, through zlib streams that are kept
 * per thread. GZip and GUnzip work on raw bytes; CompressStringGZip and DecompressStringGZip add
 * the Base64 step and give nothing on a fault, while SalvageStringGZip returns what was read
 * before it. The streams are shared by the calls on one thread, so each call first takes its
 * stream through Get, which brings it back to a starting state.
 */
#include "core/save_data/compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "platform/text/base64.h"

namespace TBCore::Utils {
namespace {

// Adding 16 selects the gzip format in zlib; both directions use the same value, so GUnzip refuses
// a stream with a zlib header.
constexpr int GZIP_WINDOW_BITS = 15 + 16;  // 32 KiB window, gzip header and trailer

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// One deflate and one inflate stream per thread, reset between uses: a save
// writes several buckets in a row, and a fresh stream allocates and clears
// about 270 KiB each time.
struct DeflateStream {
    z_stream stream{};
    bool ready = false;
    ~DeflateStream() {
        if (ready) deflateEnd(&stream);
    }
    z_stream* Get() {
        if (ready) {
            // The cheap path keeps the allocated buffers. If the reset fails, ready is cleared
            // along with the stream, so that a failed init below does not leave the destructor a
            // stream to end twice.
            if (deflateReset(&stream) == Z_OK) return &stream;
            deflateEnd(&stream);
            ready = false;
        }
        stream = z_stream{};
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
        ready = true;
        return &stream;
    }
};

struct InflateStream {
    z_stream stream{};
    bool ready = false;
    ~InflateStream() {
        if (ready) inflateEnd(&stream);
    }
    z_stream* Get() {
        if (ready) {
            if (inflateReset(&stream) == Z_OK) return &stream;
            inflateEnd(&stream);
            ready = false;
        }
        stream = z_stream{};
        if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) return nullptr;
        ready = true;
        return &stream;
    }
};

// Get returns a pointer to these, so a stream belongs to the running call until it returns;
// without thread_local, two threads would overwrite each other's state.
thread_local DeflateStream t_deflate;
thread_local InflateStream t_inflate;

}  // namespace

std::optional<std::string> Compression::GZip(std::string_view bytes) {
    // zlib counts with 32-bit uInt, and deflateBound gives a little more than the input size; half
    // the range leaves room for avail_out too.
    if (bytes.size() > UINT_MAX / 2) return std::nullopt;
    z_stream* stream = t_deflate.Get();
    if (stream == nullptr) return std::nullopt;
    std::string out(deflateBound(stream, static_cast<uLong>(bytes.size())), '\0');
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream->avail_in = static_cast<uInt>(bytes.size());
    stream->next_out = reinterpret_cast<Bytef*>(out.data());
    stream->avail_out = static_cast<uInt>(out.size());
    const int result = deflate(stream, Z_FINISH);  // the bound guarantees one call suffices
    const std::size_t written = stream->total_out;
    if (result != Z_STREAM_END) return std::nullopt;
    out.resize(written);
    return out;
}

std::optional<std::string> Compression::GUnzip(std::string_view bytes, std::string* error, std::string* partial) {
    if (bytes.empty()) {
        SetError(error, "empty gzip stream");
        return std::nullopt;
    }
    if (bytes.size() > UINT_MAX) {
        SetError(error, "gzip stream too large");
        return std::nullopt;
    }
    z_stream* zs = t_inflate.Get();
    if (zs == nullptr) {
        SetError(error, "zlib could not start");
        return std::nullopt;
    }
    z_stream& stream = *zs;
    std::string out;
    // Starts at four times the packed size, at least 256 bytes, and doubles when full: 1000 packed
    // bytes start with 4000, then 8000. The cap stops a small stream from filling the memory.
    out.resize(std::min(std::max<std::size_t>(bytes.size() * 4, 256), MAX_DECOMPRESSED_BYTES));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() >= MAX_DECOMPRESSED_BYTES) {
                SetError(error, "gzip data expands beyond the size limit");
                return std::nullopt;
            }
            out.resize(std::min(out.size() * 2, MAX_DECOMPRESSED_BYTES));
        }
        // Set again in every pass because resize may move the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        const int result = inflate(&stream, Z_NO_FLUSH);
        // Counted from the buffer and not from total_out, which inflateReset sets back to zero
        // between members.
        produced = out.size() - stream.avail_out;
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) break;
            // Another member follows.
            if (inflateReset(&stream) != Z_OK) {
                SetError(error, "zlib could not restart");
                return std::nullopt;
            }
            continue;
        }
        // If the input ended too early, a later pass makes no progress and returns Z_BUF_ERROR
        // with room left in the output, which is how truncation is told from a full buffer.
        if (result == Z_OK) continue;
        if (result == Z_BUF_ERROR && stream.avail_out == 0) continue;  // output full: grow
        if (result == Z_BUF_ERROR) {
            SetError(error, "gzip stream is truncated");
        } else {
            SetError(error, std::string("gzip stream is damaged") + (stream.msg ? std::string(" (") + stream.msg + ")" : ""));
        }
        if (partial != nullptr) {
            out.resize(produced);
            *partial = std::move(out);
        }
        return std::nullopt;
    }
    out.erase(produced);
    return out;
}

std::optional<std::string> Compression::CompressStringGZip(std::string_view text) {
    std::optional<std::string> packed = GZip(text);
    if (!packed) return std::nullopt;
    return engine::Base64::Encode(std::string_view(*packed));
}

std::optional<std::string> Compression::DecompressStringGZip(std::string_view base64Text, std::string* error) {
    std::optional<std::string> packed = engine::Base64::Decode(base64Text);
    if (!packed) {
        SetError(error, "the data is not valid Base64");
        return std::nullopt;
    }
    return GUnzip(*packed, error);
}

std::string Compression::SalvageStringGZip(std::string_view base64Text, std::string& error) {
    error.clear();
    std::optional<std::string> packed = engine::Base64::Decode(base64Text);
    if (!packed) {
        auto isBase64 = [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        };
        std::size_t sound = 0;
        while (sound < base64Text.size() && isBase64(base64Text[sound])) ++sound;
        // A sound stretch of 10 characters is cut to 8, which decode to 6 bytes. If all characters
        // belong to the alphabet and decoding still failed, an incomplete last group is taken as
        // the cause.
        error = sound == base64Text.size() ? "the data is cut short" : "the data is not valid Base64";
        packed = engine::Base64::Decode(base64Text.substr(0, sound - sound % 4));
        if (!packed) return {};
    }
    std::string partial;
    std::string gzipError;
    // The text can come back whole with error set, when the Base64 fault lies past the end of the
    // gzip stream. A Base64 reason is kept over the gzip one that follows from it.
    if (std::optional<std::string> text = GUnzip(*packed, &gzipError, &partial)) return std::move(*text);
    if (error.empty()) error = gzipError;
    return partial;
}

}  // namespace TBCore::Utils
