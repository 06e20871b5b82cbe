/*
 * Builds WAV files in memory byte by byte and runs them through the decoder, then follows the same
 * sound data into clips loaded as assets or created from raw values. One settings struct describes
 * each file, so a case changes a single property of an otherwise ordinary file. Decoder tests need
 * no engine and read the result and the problem text directly. Clip tests start the engine on the
 * audio fixture folder and read failures from the log, because a bad clip still comes back as an
 * object, with zero length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// WAV numbers are little-endian, so the low byte goes first: 0xFFFE is stored as FE FF. Bits above
// the lowest 16 are dropped.
void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// Shifts by 0, 8, 16 and 24 bits give the low byte first on a host of either byte order; 1000
// becomes E8 03 00 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Copies exactly four characters and no terminator, so a shorter tag must carry its own padding,
// as "fmt " does with its space.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The defaults describe a valid 16-bit mono file at 8000 Hz. Cases override fields with designated
// initializers, which must follow declaration order, so reordering these fields breaks the cases
// that set several.
struct WavFormat {
    unsigned tag = 1, channels = 1, rate = 8000, bits = 16;
    bool extensible = false;
    int blockAlign = -1;       // -1: the right value
    long dataSizeDelta = 0;    // lie about the data size
    bool dataFirst = false;    // data chunk before fmt
    bool oddChunk = false;     // an odd-sized chunk (padded) before fmt
};

// Works from the inside out: each chunk's payload is finished before its header is written,
// because the header needs the payload's size.
std::vector<std::uint8_t> MakeWav(const WavFormat& s, const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> fmt, data, body;
    Put16(fmt, s.extensible ? 0xFFFE : s.tag);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    // One frame holds a sample per channel, so 16-bit stereo gives 2 * 16 / 8 = 4 bytes. The
    // division is integral: 12-bit mono gives 1.
    unsigned align = s.blockAlign >= 0 ? static_cast<unsigned>(s.blockAlign) : s.channels * s.bits / 8;
    Put32(fmt, s.rate * align);
    Put16(fmt, align);
    Put16(fmt, s.bits);
    // The 22 counts the bytes after this size field: 2 for the valid bits, 4 for the channel mask
    // and 16 for the GUID.
    if (s.extensible) {
        Put16(fmt, 22);
        Put16(fmt, s.bits);
        Put32(fmt, 0);
        Put16(fmt, s.tag);  // sub-format GUID: the plain tag, then the fixed tail
        const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), tail, tail + 14);
    }
    std::vector<std::uint8_t> fmtChunk, dataChunk;
    PutTag(fmtChunk, "fmt ");
    Put32(fmtChunk, static_cast<std::uint32_t>(fmt.size()));
    fmtChunk.insert(fmtChunk.end(), fmt.begin(), fmt.end());
    PutTag(dataChunk, "data");
    // Changes the declared size and leaves the bytes alone. Four sample bytes with a delta of 1000
    // declare 1004. The sum is done in signed long so that a negative delta would work too.
    Put32(dataChunk, static_cast<std::uint32_t>(static_cast<long>(samples.size()) + s.dataSizeDelta));
    dataChunk.insert(dataChunk.end(), samples.begin(), samples.end());
    PutTag(body, "WAVE");
    if (s.oddChunk) {
        PutTag(body, "LIST");
        // The size leaves out the pad byte. A decoder that skips just 3 bytes would look for the
        // next chunk tag one byte too early.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // 3 bytes and a pad byte
    }
    const auto& first = s.dataFirst ? dataChunk : fmtChunk;
    const auto& second = s.dataFirst ? fmtChunk : dataChunk;
    body.insert(body.end(), first.begin(), first.end());
    body.insert(body.end(), second.begin(), second.end());
    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    // Counts the "WAVE" tag and the chunks but not the 8 bytes of "RIFF" and this size. It comes
    // from the real body, so it stays right even when the data size is a lie.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Copies the floats as the host stores them, which matches the WAV layout on a little-endian
// machine.
std::vector<std::uint8_t> FloatBytes(std::vector<float> values) {
    std::vector<std::uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

TEST(AudioWavTest, DecodesEverySupportedSampleFormat) {
    struct Case {
        const char* name;
        WavFormat format;
        std::vector<std::uint8_t> samples;
        std::vector<float> expected;  // interleaved
    };
    // Integers are scaled by half their range. 8-bit samples are unsigned around 128, so 255 gives
    // 127/128 and 0 gives -1. The 16-bit bytes 00 40 are 16384, and 16384 / 32768 = 0.5. In the
    // partial-frame case a stereo frame takes 4 bytes, so the fifth byte is left over.
    const std::vector<Case> cases = {
        {"8-bit mono", {.bits = 8}, {128, 255, 0}, {0.0f, 127 / 128.0f, -1.0f}},
        {"16-bit mono", {}, {0x00, 0x40, 0x00, 0x80}, {0.5f, -1.0f}},
        {"16-bit stereo", {.channels = 2, .rate = 44100}, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
        {"24-bit mono", {.bits = 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
        {"32-bit integer", {.bits = 32}, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
        {"32-bit float stereo", {.tag = 3, .channels = 2, .rate = 22050, .bits = 32}, FloatBytes({0.25f, -0.75f}), {0.25f, -0.75f}},
        {"extensible 16-bit", {.extensible = true}, {0x00, 0x20}, {0.25f}},
        {"padded chunk before fmt", {.oddChunk = true}, {0x00, 0x40}, {0.5f}},
        {"trailing partial frame dropped", {.channels = 2}, {0x00, 0x40, 0x00, 0x40, 0x11}, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipSamples pcm;
        std::string problem;
        ASSERT_TRUE(WavFile::Decode(MakeWav(c.format, c.samples), pcm, problem)) << problem;
        EXPECT_EQ(pcm.channels, static_cast<int>(c.format.channels));
        EXPECT_EQ(pcm.frequency, static_cast<int>(c.format.rate));
        // The expected values are interleaved, so two values in stereo make one frame.
        EXPECT_EQ(pcm.frames, static_cast<int>(c.expected.size() / c.format.channels));
        // Must stop the test on a mismatch, since the loop below indexes both arrays by the
        // expected size.
        ASSERT_EQ(pcm.data.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(pcm.data[i], c.expected[i], 1e-6f) << "sample " << i;
    }
}

TEST(AudioWavTest, MalformedFilesAreRefusedWithAReason) {
    // Two silent 16-bit mono frames, enough for cases whose fault lies in the header.
    const std::vector<std::uint8_t> two = {0, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> noData = MakeWav({}, {});
    // With no samples the file ends in the 8-byte data header, so cutting 8 bytes leaves "fmt " as
    // the last chunk.
    noData.resize(noData.size() - 8);  // drop the data chunk header
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"other RIFF", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
        {"data size beyond the file", MakeWav({.dataSizeDelta = 1000}, two), "only 4 remain"},
        {"data before fmt", MakeWav({.dataFirst = true}, two), "before any \"fmt \""},
        {"compressed format", MakeWav({.tag = 2}, two), "unsupported sample format 2"},
        {"six channels", MakeWav({.channels = 6}, std::vector<std::uint8_t>(12)), "6 channels"},
        {"zero rate", MakeWav({.rate = 0}, two), "sample rate 0"},
        {"12-bit", MakeWav({.bits = 12}, two), "12-bit integer"},
        {"64-bit float", MakeWav({.tag = 3, .bits = 64}, std::vector<std::uint8_t>(8)), "64-bit float"},
        {"wrong block size", MakeWav({.blockAlign = 3}, two), "block size 3"},
        {"no data chunk", noData, "no \"data\" chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipSamples pcm;
        // Starts from a nonzero count so that the check below proves a failed decode resets it.
        pcm.frames = 99;
        std::string problem;
        EXPECT_FALSE(WavFile::Decode(c.bytes, pcm, problem));
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_EQ(pcm.frames, 0);
    }
}

class AudioClipTest : public testsupport::EngineTest {
protected:
    void SetUp() override { StartEngine(testsupport::FixturePath("audio")); }
};

TEST_F(AudioClipTest, AssetLoadsItsWavFile) {
    LogCapture log;
    auto* clip = Resources::LoadAsset<AudioClip>("audio/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->channels(), 1);
    // 1600 frames at 8000 per second make the 0.2 s checked next.
    EXPECT_EQ(clip->samples(), 1600);
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);
}

TEST_F(AudioClipTest, BadFilesGiveOneErrorLineAndAnEmptyClip) {
    const struct {
        const char* asset;
        const char* fragment;
    } cases[] = {
        {"audio/Broken", "media/broken.wav: the \"data\" chunk holds 100000 bytes"},
        {"audio/Missing", "media/nothing_here.wav: cannot open the file"},
        {"audio/Outside", "not a path inside the content folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        LogCapture log;
        auto* clip = Resources::LoadAsset<AudioClip>(c.asset);
        ASSERT_NE(clip, nullptr);  // the asset exists; only its sound is missing
        // The total and the match are both 1, so the line with the expected text is the sole
        // error.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.fragment), 1);
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(clip->samples(), 0);
    }
}

TEST_F(AudioClipTest, CreateMakesAClipFromSamplesAndRefusesImpossibleShapes) {
    // Three stereo frames need 6 values; the seventh, 9.0, is surplus and must be ignored.
    auto* stereo = AudioClip::Create("gen", 3, 2, 48000, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 9.0f});
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->name(), "gen");
    EXPECT_EQ(stereo->samples(), 3);
    EXPECT_FLOAT_EQ(stereo->length(), 3 / 48000.0f);
    std::vector<float> tail(2);
    // The offset counts frames, not values: frame 2 of a stereo clip starts at index 4, which
    // holds 0.5.
    ASSERT_TRUE(stereo->GetData(tail, 2));
    EXPECT_EQ(tail, (std::vector<float>{0.5f, 0.6f}));  // the extra value was not taken
    // Offset 4 lies past the clip's 3 frames.
    EXPECT_FALSE(stereo->GetData(tail, 4));

    // In turn: 19 values where 10 * 2 = 20 are needed, three channels, a zero frequency and a
    // negative frame count.
    const struct {
        int samples, channels, frequency;
        size_t values;
    } bad[] = {{10, 2, 44100, 19}, {4, 3, 44100, 12}, {4, 1, 0, 4}, {-1, 1, 44100, 0}};
    for (const auto& b : bad) {
        LogCapture log;
        auto* clip = AudioClip::Create("bad", b.samples, b.channels, b.frequency, std::vector<float>(b.values));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(clip->length(), 0.0f);
    }
}

}  // namespace
