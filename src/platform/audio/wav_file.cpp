/*
 * Walks the chunks of a RIFF/WAVE image and converts the first data chunk to interleaved floats.
 * ReadFormat must accept a format chunk before the data chunk is reached, because Sample and the
 * frame count rely on its checks. On failure the output is left as an empty ClipSamples and the
 * problem text says why.
 */
#include "platform/audio/wav_file.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include <fmt/format.h>

#include "platform/content/content_file.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kMaxFileBytes = 256u * 1024 * 1024;  // far beyond any sound of a phone game

// Assembles bytes explicitly in little-endian order, so neither the host's byte order nor
// alignment matters.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
           (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Accepts only layouts that Sample can decode. The caller has already made sure that size bytes
// are present at p.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string& problem) {
    if (size < 16) {
        problem = "the \"fmt \" chunk is too short";
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // A rate above the int range turns negative here and is refused by the range check below.
    f.rate = static_cast<int>(U32(p + 4));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format GUID begins with the plain format tag.
        if (size < 40) {
            problem = "the extensible \"fmt \" chunk is too short";
            return false;
        }
        f.tag = U16(p + 24);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        problem = fmt::format("unsupported sample format {} (only integer PCM and 32-bit float)", f.tag);
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        problem = fmt::format("{} channels (only mono or stereo)", f.channels);
        return false;
    }
    if (f.rate <= 0 || f.rate > 384000) {
        problem = fmt::format("sample rate {} is out of range", f.rate);
        return false;
    }
    bool bitsOk = f.tag == kFormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) {
        problem = fmt::format("{}-bit {} samples are not supported", f.bits, f.tag == kFormatFloat ? "float" : "integer");
        return false;
    }
    // Guarantees a nonzero divisor for the frame count and that the samples fill each block
    // exactly: stereo 24-bit needs 2 * 24 / 8 = 6.
    if (f.blockAlign != f.channels * f.bits / 8) {
        problem = fmt::format("block size {} does not match {} channels of {} bits", f.blockAlign, f.channels, f.bits);
        return false;
    }
    return true;
}

float Sample(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word, and the shift back down extends the
            // sign: FF FF FF gives -1, not 16777215.
            std::int32_t v = static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) | (static_cast<std::uint32_t>(p[1]) << 16) |
                                                       (static_cast<std::uint32_t>(p[2]) << 24)) >> 8;
            return v / 8388608.0f;
        }
        default: {
            std::uint32_t bits = U32(p);
            if (f.tag == kFormatFloat) {
                float v;
                std::memcpy(&v, &bits, sizeof v);
                // A NaN or infinity would spread through the mix sum, so it becomes silence.
                return std::isfinite(v) ? v : 0.0f;
            }
            return static_cast<float>(static_cast<std::int32_t>(bits) / 2147483648.0);
        }
    }
}

}  // namespace

bool WavFile::Decode(const std::vector<std::uint8_t>& bytes, ClipSamples& out, std::string& problem) {
    out = ClipSamples{};
    const std::size_t n = bytes.size();
    if (n < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        problem = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    // Needs a full 8-byte chunk header, which also keeps n - body below from wrapping around.
    while (at + 8 <= n) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::uint32_t size = U32(chunk + 4);
        std::size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Compares with the bytes that remain rather than adding size to body, which could
            // overflow where size_t has 32 bits.
            if (size > n - body) {
                problem = "the \"fmt \" chunk runs past the end of the file";
                return false;
            }
            if (!ReadFormat(bytes.data() + body, size, format, problem)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                problem = "the \"data\" chunk comes before any \"fmt \" chunk";
                return false;
            }
            if (size > n - body) {
                problem = fmt::format("the \"data\" chunk holds {} bytes but only {} remain in the file", size, n - body);
                return false;
            }
            out.channels = format.channels;
            out.frequency = format.rate;
            // For 16-bit stereo, 1003 bytes / 4 gives 250 frames and the last 3 bytes are ignored.
            out.frames = static_cast<int>(size / format.blockAlign);  // a trailing partial frame is dropped
            out.data.resize(static_cast<std::size_t>(out.frames) * out.channels);
            const int bytesPerSample = format.bits / 8;
            const std::uint8_t* p = bytes.data() + body;
            for (std::size_t i = 0; i < out.data.size(); ++i, p += bytesPerSample) out.data[i] = Sample(p, format);
            // Anything after the first data chunk is not looked at.
            return true;
        }
        // Unknown chunks are stepped over: a size of 5 moves 6 bytes past the body.
        at = body + size + (size & 1u);  // chunks are padded to an even size
        if (at < body) break;            // size overflowed
    }
    problem = haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk";
    return false;
}

bool WavFile::Read(const std::string& path, ClipSamples& out, std::string& problem) {
    out = ClipSamples{};
    std::string text;
    // Checked first so that a missing file gets this message instead of the one from
    // ContentFile::Read.
    if (!ContentFile::Exists(path)) {
        problem = "cannot open the file";
        return false;
    }
    if (!ContentFile::Read(path, text, &problem, kMaxFileBytes)) return false;
    // Converting char to uint8_t keeps the bit pattern, so bytes above 127 survive where char is
    // signed.
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return Decode(bytes, out, problem);
}

}  // namespace engine
