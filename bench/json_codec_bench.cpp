// Encode and decode of a 10,000-entry table of mixed values (ints, floats,
// texts with escapes and non-ASCII letters, 64-bit values as text) with the
// save store's JSON codec, beside the same table through nlohmann-json and
// RapidJSON. Ends with a summary of the speed ratios.
#include <benchmark/benchmark.h>

#include "summary_reporter.h"
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/json/json_serializer.h"
#include "core/json/json_value.h"

namespace {

using TBCore::Utils::JsonSerializer;
using TBCore::Utils::JsonTable;
using TBCore::Utils::JsonValue;

// Times three JSON libraries on the same generated entries. Entries() is the single source; each
// library's table is built from it once, on first use, and the codec's encoding of its table
// becomes the text that all decoders parse. The benchmarks fetch these shared statics before their
// timed loops, so building them is not measured. After the run, main reads the times back from the
// reporter by benchmark name and prints them as ratios.
constexpr int ENTRY_COUNT = 10000;

// One entry of the shared table: the same key and value for every library.
struct Entry {
    std::string key;
    int kind;  // 0 int, 1 float, 2 text, 3 64-bit as text
    int number;
    float real;
    std::string text;
};

// The list depends only on the index, so every run measures the same data. The kinds take turns,
// which gives 2,500 entries of each.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list;
        list.reserve(ENTRY_COUNT);
        for (int i = 0; i < ENTRY_COUNT; ++i) {
            Entry e;
            e.kind = i % 4;
            e.key = "upgrade_manager_upgrade_" + std::to_string(i);
            // Spreads the values over -100000 to 99999: i = 28 gives 221732, then 21732 after the
            // modulo, then -78268. The largest product, 9999 * 7919, still fits an int.
            e.number = (i * 7919) % 200000 - 100000;
            e.real = static_cast<float>(i) * 0.37f + 0.01f;
            if (e.kind == 2) {
                // The literal is split before the e because a hex escape takes in every hex digit
                // that follows, and e is one. The text mixes quotes, a tab, a newline and UTF-8
                // sequences of two and three bytes.
                e.text = "Gr\xC3\xB6\xC3\x9F" "e \"" + std::to_string(i) + "\"\tcaf\xC3\xA9 / na\xC3\xAFve\n\xE2\x82\xAC";
            } else if (e.kind == 3) {
                // The base is 2^53 + 1, which a double cannot hold exactly; as text it keeps all
                // its digits. The cast comes before the multiplication because 9999 * 1234567
                // overflows a 32-bit int.
                e.text = std::to_string(9007199254740993LL + static_cast<std::int64_t>(i) * 1234567);
            }
            list.push_back(std::move(e));
        }
        return list;
    }();
    return entries;
}

// Kinds 2 and 3 share the default branch, so 64-bit values are encoded as strings here and in the
// other two tables.
const JsonTable& CodecTable() {
    static const JsonTable table = [] {
        JsonTable t;
        for (const Entry& e : Entries()) {
            switch (e.kind) {
                case 0: t.Set(e.key, JsonValue(e.number)); break;
                case 1: t.Set(e.key, JsonValue(e.real)); break;
                default: t.Set(e.key, JsonValue(e.text)); break;
            }
        }
        return t;
    }();
    return table;
}

// This object type keeps its keys sorted, so the output order differs from the order of insertion:
// the key ending in 10 comes before the one ending in 2.
const nlohmann::json& NlohmannTable() {
    static const nlohmann::json table = [] {
        nlohmann::json t = nlohmann::json::object();
        for (const Entry& e : Entries()) {
            switch (e.kind) {
                case 0: t[e.key] = e.number; break;
                // The writer formats a double, so a widened float can need more digits: 0.1f
                // becomes 0.10000000149011612.
                case 1: t[e.key] = static_cast<double>(e.real); break;
                default: t[e.key] = e.text; break;
            }
        }
        return t;
    }();
    return table;
}

rapidjson::Document& RapidTable() {
    static rapidjson::Document doc = [] {
        rapidjson::Document d;
        d.SetObject();
        auto& allocator = d.GetAllocator();
        for (const Entry& e : Entries()) {
            // Passing the allocator makes RapidJSON copy the characters into the document; without
            // it the value would only point at the entry's string.
            rapidjson::Value key(e.key.c_str(), static_cast<rapidjson::SizeType>(e.key.size()), allocator);
            rapidjson::Value value;
            switch (e.kind) {
                case 0: value.SetInt(e.number); break;
                case 1: value.SetDouble(static_cast<double>(e.real)); break;
                default: value.SetString(e.text.c_str(), static_cast<rapidjson::SizeType>(e.text.size()), allocator); break;
            }
            // AddMember moves key and value into the document and does not look for duplicates.
            // The index in each key keeps them unique.
            d.AddMember(key, value, allocator);
        }
        // A Document cannot be copied, only moved, and its allocator goes with it, so the strings
        // stay valid.
        return d;
    }();
    return doc;
}

// The text every decoder reads: the codec's own output (plain JSON).
const std::string& SharedText() {
    static const std::string text = *JsonSerializer::JsonEncode(CodecTable());
    return text;
}

void BM_Encode_Codec(benchmark::State& state) {
    const JsonTable& table = CodecTable();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = JsonSerializer::JsonEncode(table);
        bytes += text->size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_Encode_Nlohmann(benchmark::State& state) {
    const nlohmann::json& table = NlohmannTable();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // An indent of -1 selects compact output, which leaves the fill character unused.
        std::string text = table.dump(-1, ' ', true);  // escapes non-ASCII like the codec
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// RapidJSON with ASCII output: non-ASCII written as \u escapes, as the codec does.
void BM_Encode_RapidJSON(benchmark::State& state) {
    const rapidjson::Document& doc = RapidTable();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh buffer in each iteration keeps its growth in the measured time, as with the
        // strings the other encoders return.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
        doc.Accept(writer);
        bytes += buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// RapidJSON's default writer, which copies non-ASCII bytes unchanged.
void BM_Encode_RapidJSON_Utf8(benchmark::State& state) {
    const rapidjson::Document& doc = RapidTable();
    std::size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        bytes += buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_Decode_Codec(benchmark::State& state) {
    const std::string& text = SharedText();
    for (auto _ : state) {
        bool success = false;
        JsonValue value = JsonSerializer::JsonDecode(std::string_view(text), success);
        // The success flag is tested first, so the table is only read after a good decode. The
        // count catches lost entries.
        if (!success || value.AsTable()->Size() != ENTRY_COUNT) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(value);
    }
    // All three decoders read the same text, so their byte rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Decode_Nlohmann(benchmark::State& state) {
    const std::string& text = SharedText();
    for (auto _ : state) {
        // Malformed text makes parse throw, so only the entry count is left to check.
        nlohmann::json value = nlohmann::json::parse(text);
        if (value.size() != ENTRY_COUNT) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Decode_RapidJSON(benchmark::State& state) {
    const std::string& text = SharedText();
    for (auto _ : state) {
        rapidjson::Document doc;
        // This Parse leaves its input untouched, so the shared text can be read again in the next
        // iteration.
        doc.Parse(text.c_str(), text.size());
        // The error test must come first, because MemberCount requires the root to be an object.
        if (doc.HasParseError() || doc.MemberCount() != ENTRY_COUNT) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Each benchmark is registered under its function name, and main looks results up by those
// strings, so a rename has to be made in both places.
BENCHMARK(BM_Encode_Codec);
BENCHMARK(BM_Encode_Nlohmann);
BENCHMARK(BM_Encode_RapidJSON);
BENCHMARK(BM_Encode_RapidJSON_Utf8);
BENCHMARK(BM_Decode_Codec);
BENCHMARK(BM_Decode_Nlohmann);
BENCHMARK(BM_Decode_RapidJSON);


void PrintRatio(const SummaryReporter& r, const char* what, const char* ours, const char* theirs, const char* theirsName) {
    const double a = r.Time(ours), b = r.Time(theirs);
    // Speed is the inverse of time, hence theirs over ours: 2 ms against 5 ms prints 2.50. The
    // line is left out unless both times are positive.
    if (a > 0 && b > 0) std::printf("  %-7s codec speed / %-22s = %.2f\n", what, theirsName, b / a);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    // The run must finish before the ratios are read, since it is what feeds the reporter.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // If no decode benchmark ran, for example because of a filter, this call is what builds the
    // text.
    std::printf("\nSummary (10,000-entry table, %zu bytes of JSON; above 1 means the codec is faster):\n", SharedText().size());
    PrintRatio(reporter, "encode", "BM_Encode_Codec", "BM_Encode_RapidJSON", "RapidJSON (ASCII out)");
    PrintRatio(reporter, "encode", "BM_Encode_Codec", "BM_Encode_RapidJSON_Utf8", "RapidJSON (UTF-8 out)");
    PrintRatio(reporter, "encode", "BM_Encode_Codec", "BM_Encode_Nlohmann", "nlohmann-json");
    PrintRatio(reporter, "decode", "BM_Decode_Codec", "BM_Decode_RapidJSON", "RapidJSON");
    PrintRatio(reporter, "decode", "BM_Decode_Codec", "BM_Decode_Nlohmann", "nlohmann-json");
    benchmark::Shutdown();
    return 0;
}
