/*
 * Checks the JSON writer, the JSON reader and the value and table types they share by comparing
 * exact text, exact kinds and exact numbers. Two small helpers carry most tests: one turns a value
 * into text, the other turns text into a value and reports through a flag passed by reference, and
 * the round-trip tests chain the two. Kinds are checked beside the numbers because the reader
 * picks a kind from the shape of the text, not from the value that was written. No state is shared
 * between tests, so none depends on another having run.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/json/json_serializer.h"
#include "core/json/json_value.h"

namespace {

using TBCore::Utils::JsonList;
using TBCore::Utils::JsonSerializer;
using TBCore::Utils::JsonTable;
using TBCore::Utils::JsonValue;
using Kind = JsonValue::Kind;

// A value that cannot be written marks the calling test as failed but does not stop it, since the
// fatal gtest checks need a function returning void. The placeholder text then makes the caller's
// own comparison fail too, instead of dereferencing an empty optional.
std::string Encode(const JsonValue& value) {
    std::optional<std::string> text = JsonSerializer::JsonEncode(value);
    EXPECT_TRUE(text.has_value());
    return text.value_or("<unwritable>");
}

// The value comes back even when reading failed, so callers can look at what was kept. The flag is
// an output: tests set it to the opposite of what they expect beforehand, so that a call that left
// it untouched would be noticed.
JsonValue Decode(std::string_view text, bool& success) { return JsonSerializer::JsonDecode(text, success); }

// ------------------------------------------------------------ number typing

struct NumberCase {
    const char* text;
    bool success;
    // Checked for failures as well: a number that cannot be read still comes back as a zero of the
    // kind its text had selected.
    Kind kind;
    double value;  // compared after conversion of the read value to double
};

// The length that selects the kind counts the sign and leading zeros. "-12345678901" has 12
// characters and goes straight to 64-bit, and so does "000000000001" although its value is 1.
// "-2147483648" has 11 characters and a magnitude of exactly 2^31, which is not below the bound,
// so it becomes 64-bit although a 32-bit integer could hold it.
TEST(JsonCodecNumbers, NumberTextReadsAsTheKindOfItsShape) {
    const NumberCase cases[] = {
        // without '.': up to 9 characters a 32-bit integer
        {"0", true, Kind::INT32, 0},
        {"-5", true, Kind::INT32, -5},
        {"007", true, Kind::INT32, 7},
        {"123456789", true, Kind::INT32, 123456789},
        {"-12345678", true, Kind::INT32, -12345678},
        // 10 or 11 characters: 32-bit when the magnitude is below 2^31
        {"1234567890", true, Kind::INT32, 1234567890},
        {"2147483647", true, Kind::INT32, 2147483647},
        {"2147483648", true, Kind::INT64, 2147483648.0},
        {"-2147483647", true, Kind::INT32, -2147483647},
        {"-2147483648", true, Kind::INT64, -2147483648.0},
        {"-1000000000", true, Kind::INT32, -1000000000},
        {"99999999999", true, Kind::INT64, 99999999999.0},
        // 12 characters or more: always 64-bit
        {"000000000001", true, Kind::INT64, 1},
        {"-12345678901", true, Kind::INT64, -12345678901.0},
        {"123456789012", true, Kind::INT64, 123456789012.0},
        {"9223372036854775807", true, Kind::INT64, 9223372036854775807.0},
        // with '.': a 32-bit float
        {"2.5", true, Kind::FLOAT, 2.5},
        {"2.0", true, Kind::FLOAT, 2.0},
        {"-0.5", true, Kind::FLOAT, -0.5},
        {"1.5e3", true, Kind::FLOAT, 1500},
        {"1.5E+3", true, Kind::FLOAT, 1500},
        {"1.0E-05", true, Kind::FLOAT, static_cast<double>(1.0e-5f)},
        {"1.0e-50", true, Kind::FLOAT, 0},  // below the smallest float
        {"0.1", true, Kind::FLOAT, static_cast<double>(0.1f)},
        // failures: 0 of the chosen kind
        {"1e5", false, Kind::INT32, 0},  // exponent without '.'
        {"1E+15", false, Kind::INT32, 0},
        {"1-2", false, Kind::INT32, 0},
        {"-", false, Kind::INT32, 0},
        {"--1", false, Kind::INT32, 0},
        {"1.2.3", false, Kind::FLOAT, 0},
        {"3.5e39", false, Kind::FLOAT, 0},  // beyond the largest float
        {"9223372036854775808", false, Kind::INT64, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected result, so the reader has to write the flag both
        // on success and on failure.
        bool success = !c.success;
        JsonValue value = Decode(c.text, success);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(value.GetKind(), c.kind) << JsonValue::KindName(value.GetKind());
        // Fatal because the next line dereferences the optional. It leaves the whole test, so the
        // remaining cases do not run after it.
        ASSERT_TRUE(value.AsNumber().has_value());
        EXPECT_EQ(*value.AsNumber(), c.value);
    }
}

// The table of number cases compares as double, which would hide lost digits. 9007199254740993 is
// 2^53 + 1, which a double cannot hold, and the second item is the lowest 64-bit integer, whose
// magnitude is one more than the largest positive one.
TEST(JsonCodecNumbers, LargeIntegersReadBackExactly) {
    bool success = false;
    JsonValue value = Decode("[9007199254740993, -9223372036854775808]", success);
    ASSERT_TRUE(success);
    EXPECT_EQ((*value.AsList())[0].AsInt64(), std::optional<std::int64_t>(9007199254740993LL));
    EXPECT_EQ((*value.AsList())[1].AsInt64(), std::optional<std::int64_t>(std::numeric_limits<std::int64_t>::min()));
}

// ------------------------------------------------------------ writing

TEST(JsonCodecWriter, LayoutSeparatesMembersAndItemsWithCommaSpace) {
    JsonTable table;
    table.Set("a", 1);
    table.Set("b", "x");
    // One space follows the comma but none follows the colon. The comparison is on the exact text,
    // so a change of spacing breaks it.
    EXPECT_EQ(Encode(JsonValue(table)), R"({"a":1, "b":"x"})");

    JsonTable nested;
    nested.Set("list", JsonValue::MakeList({1, true, false, JsonValue(), "t"}));
    // A list and an array are both written in square brackets, so the text no longer tells which
    // of the two kinds it came from.
    nested.Set("array", JsonValue::MakeArray({JsonValue::MakeTable(), JsonValue::MakeList()}));
    nested.Set("inner", JsonValue(table));
    EXPECT_EQ(Encode(JsonValue(nested)),
              R"({"list":[1, true, false, null, "t"], "array":[{}, []], "inner":{"a":1, "b":"x"}})");

    EXPECT_EQ(Encode(JsonValue()), "null");
    EXPECT_EQ(Encode(JsonValue(true)), "true");
}

TEST(JsonCodecWriter, StringEscapes) {
    const struct {
        const char* text;
        // Raw literals, so the backslashes and the surrounding quotes are characters the writer
        // must really produce.
        const char* written;
    } cases[] = {
        {"plain / slash", R"("plain / slash")"},
        {"\xC3\xA9", R"("\u00e9")"},                      // é
        {"tab\there", R"("tab\there")"},
        {"\"quoted\" \\", R"("\"quoted\" \\")"},
        {"\b\f\n\r", R"("\b\f\n\r")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"\xE2\x82\xAC", R"("\u20ac")"},                  // euro sign
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},        // outside the BMP: a surrogate pair
        {"bad \xFF byte", R"("bad \ufffd byte")"},        // invalid UTF-8
        {"\xC3", R"("\ufffd")"},                          // truncated sequence
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},      // encoded surrogate
        {"~ !", R"("~ !")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Encode(JsonValue(c.text)), c.written);
    }
}

TEST(JsonCodecWriter, LongStringsRoundTripWhateverTheirBytes) {
    // Longer than one part of the writer, with sequences across part boundaries.
    std::string text;
    // Each round adds 13 bytes of one- to four-byte characters and escapes, then 0 to 6 filler
    // bytes. The changing filler shifts where the next sequence starts, so that boundaries between
    // parts fall at different points inside the sequences.
    for (int i = 0; text.size() < 20000; ++i) {
        text += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"\\\n";
        text.append(static_cast<std::size_t>(i % 7), 'x');
    }
    bool success = false;
    JsonValue back = Decode(Encode(JsonValue(text)), success);
    ASSERT_TRUE(success);
    EXPECT_EQ(*back.AsText(), text);

    // Every invalid byte becomes one U+FFFD, wherever it falls.
    std::string invalid(9000, 'a');
    // 0x80 can only continue a sequence, so without a lead byte each of these ten is invalid by
    // itself. The run covers offsets 4090 to 4099 and so crosses 4096.
    for (std::size_t i = 4090; i < 4100; ++i) invalid[i] = static_cast<char>(0x80);
    back = Decode(Encode(JsonValue(invalid)), success);
    ASSERT_TRUE(success);
    // Ten single bytes turn into ten three-byte characters: 4090 + 30 + 4900 gives 9020 bytes from
    // an input of 9000. Invalid text therefore does not survive a round trip unchanged.
    std::string expected = invalid.substr(0, 4090);
    for (int i = 0; i < 10; ++i) expected += "\xEF\xBF\xBD";
    expected += invalid.substr(4100);
    EXPECT_EQ(*back.AsText(), expected);
}

// Writing does not preserve the kind: 2.0f is written as "2" and reads back as a 32-bit integer.
// Exponent form sets in at 1e15 and somewhere between 0.0001 and 0.00001, and it keeps a '.' even
// for a whole mantissa, as in "1.0E+15". The reader depends on that, because it rejects an
// exponent without a '.'.
TEST(JsonCodecWriter, NumbersInGeneralFormatReadBackAsTheirKind) {
    const struct {
        JsonValue value;
        const char* written;
        // What the reader makes of the written text, which may differ from the kind of the value
        // itself.
        Kind readsAs;
    } cases[] = {
        {JsonValue(2.5f), "2.5", Kind::FLOAT},
        {JsonValue(2.0f), "2", Kind::INT32},
        {JsonValue(0.1f), "0.10000000149011612", Kind::FLOAT},  // the float as a 64-bit float
        {JsonValue(-7), "-7", Kind::INT32},
        {JsonValue(std::numeric_limits<int>::min()), "-2147483648", Kind::INT64},
        {JsonValue(std::int64_t{1234567890123456789}), "1234567890123456789", Kind::INT64},
        {JsonValue(123456.789), "123456.789", Kind::FLOAT},
        {JsonValue(0.0001), "0.0001", Kind::FLOAT},
        {JsonValue(0.00001), "1.0E-05", Kind::FLOAT},
        {JsonValue(1e15), "1.0E+15", Kind::FLOAT},
        {JsonValue(123456789012345.0), "123456789012345", Kind::INT64},
        {JsonValue(1234567890123456.0), "1.234567890123456E+15", Kind::FLOAT},
        {JsonValue(-1.5e-7), "-1.5E-07", Kind::FLOAT},
        {JsonValue(1e100), "1.0E+100", Kind::FLOAT},
        {JsonValue(-0.0), "-0", Kind::INT32},
        {JsonValue(std::nan("")), "null", Kind::ABSENT},
        {JsonValue(std::numeric_limits<float>::infinity()), "null", Kind::ABSENT},
    };
    for (const auto& c : cases) {
        const std::string written = Encode(c.value);
        SCOPED_TRACE(written);
        EXPECT_EQ(written, c.written);
        bool success = false;
        JsonValue back = Decode(written, success);
        // Text with a '.' is read as a 32-bit float, so a finite double may be written correctly
        // and still be unreadable. Among these cases only 1e100 takes this branch, the largest
        // float being about 3.4028e38.
        if (c.readsAs == Kind::FLOAT && c.value.GetKind() == Kind::DOUBLE && std::abs(*c.value.AsDouble()) > 3.4e38) {
            EXPECT_FALSE(success);  // beyond the float range
            continue;
        }
        EXPECT_TRUE(success);
        EXPECT_EQ(back.GetKind(), c.readsAs);
        // Compared after narrowing to float, since the digits a double has beyond that precision
        // are lost on reading.
        if (c.readsAs == Kind::FLOAT) EXPECT_EQ(*back.AsFloat(), static_cast<float>(*c.value.AsNumber()));
    }
}

TEST(JsonCodecWriter, FloatsRoundTripBitForBit) {
    // Covers the largest float, the smallest normal one and the smallest subnormal one. 16777217
    // is 2^24 + 1, which a float cannot hold, so that literal is already 16777216.
    const float samples[] = {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, -123.456f, 16777217.0f, 1e10f, 7e-5f};
    for (float f : samples) {
        SCOPED_TRACE(f);
        bool success = false;
        JsonValue back = Decode(Encode(JsonValue(f)), success);
        ASSERT_TRUE(success);
        // Read through the general number accessor because whole floats come back as integers:
        // 1e10f is written without a '.', and its 11 digits give a 64-bit integer.
        ASSERT_TRUE(back.AsNumber().has_value());
        EXPECT_EQ(static_cast<float>(*back.AsNumber()), f);
    }
}

TEST(JsonCodecWriter, NestingBeyondTheLimitIsUnwritable) {
    // The innermost empty list is a level itself, so after MAX_DEPTH wrappings the value is
    // MAX_DEPTH + 1 levels deep, one more than the writer accepts. Its first item is exactly at
    // the limit.
    JsonValue deep = JsonValue::MakeList();
    for (int i = 0; i < JsonSerializer::MAX_DEPTH; ++i) {
        JsonList wrapper;
        // Moved, so that a round does not copy the whole nest built so far. The moved-from
        // variable gets its new value on the next line before it is read again.
        wrapper.push_back(std::move(deep));
        deep = JsonValue::MakeList(std::move(wrapper));
    }
    // Calls the encoder directly because the Encode helper would report the expected refusal as a
    // failure.
    EXPECT_FALSE(JsonSerializer::JsonEncode(deep).has_value());
    EXPECT_TRUE(JsonSerializer::JsonEncode((*deep.AsList())[0]).has_value());  // one level less
}

// ------------------------------------------------------------ reading

TEST(JsonCodecReader, LiteralsAndEmptyText) {
    bool success = false;
    EXPECT_EQ(Decode("true", success).AsBoolean(), std::optional<bool>(true));
    EXPECT_TRUE(success);
    EXPECT_EQ(Decode(" false ", success).AsBoolean(), std::optional<bool>(false));
    EXPECT_TRUE(success);
    EXPECT_TRUE(Decode("\t\r\n null", success).IsAbsent());
    EXPECT_TRUE(success);

    EXPECT_TRUE(Decode("", success).IsAbsent());
    EXPECT_FALSE(success);
    // Set again because the call before left the flag false, which would hide a reader that does
    // not write it.
    success = true;
    EXPECT_TRUE(Decode("  ", success).IsAbsent());
    EXPECT_FALSE(success);

    success = false;
    // A null pointer counts as a successful read of an absent value, whereas text made only of
    // spaces gives the same value but fails. The cast gives the literal a pointer type, so that
    // the overload taking a C string is chosen.
    EXPECT_TRUE(JsonSerializer::JsonDecode(static_cast<const char*>(nullptr), success).IsAbsent());
    EXPECT_TRUE(success);
}

TEST(JsonCodecReader, StringEscapesDecodeToUtf8) {
    const struct {
        const char* json;
        // One expected text is split into two adjacent literals because a hex escape in C++ takes
        // in every hex digit that follows, and the letter A would otherwise join \xBD.
        const char* text;
    } cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u00e9\u00E9")", "\xC3\xA9\xC3\xA9"},
        {R"("\u20ac")", "\xE2\x82\xAC"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\ud83d")", "\xEF\xBF\xBD"},              // lone high surrogate
        {R"("\ude00x")", "\xEF\xBF\xBDx"},            // lone low surrogate
        {R"("\ud83d\u0041")", "\xEF\xBF\xBD" "A"},    // high surrogate without its pair
        {"\"raw \xC3\xA9\"", "raw \xC3\xA9"},
        {R"("")", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        bool success = false;
        JsonValue value = Decode(c.json, success);
        EXPECT_TRUE(success);
        ASSERT_TRUE(value.IsText());
        EXPECT_EQ(*value.AsText(), c.text);
    }
}

TEST(JsonCodecReader, MalformedTextClearsTheSuccessFlag) {
    // Besides broken structure, the cases cover things looser readers let through: a comma before
    // a closing bracket, a leading '+' or '.', single quotes, NaN, a form feed as white space, and
    // anything left over after a complete value, as in "{} x".
    const char* cases[] = {
        "{",          "}",           "[",          "]",          "{\"a\"}",     "{\"a\":}",     "{\"a\" 1}",
        "{\"a\":1,}", "{,\"a\":1}",  "{\"a\":1 \"b\":2}",        "{1:2}",       "[1,]",         "[,1]",
        "[1 2]",      "tru",         "nul",        "falsey",     "\"abc",       "\"\\x\"",      "\"\\u12\"",
        "\"\\u12g4\"", "\"\\",       "{} x",       "[] []",      "+1",          ".5",           "'a'",
        "\f1",        "[1:2]",       "{\"a\":1]",  "[\"a\"}",    "undefined",   "NaN",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        bool success = true;
        Decode(text, success);
        EXPECT_FALSE(success);
    }
}

TEST(JsonCodecReader, FaultKeepsTheMembersReadBeforeIt) {
    bool success = true;
    JsonValue value = Decode(R"({"a":1, "b":[2, 3], "c":)", success);
    EXPECT_FALSE(success);
    ASSERT_TRUE(value.IsTable());
    // The list under "b" was closed and stays, while "c" had no value yet and gets no entry at
    // all, not even an absent one.
    EXPECT_EQ(value.AsTable()->Size(), 2u);
    EXPECT_EQ(value.AsTable()->Find("a")->AsInt32(), std::optional<std::int32_t>(1));

    // A text that ends inside a number may have cut it (17 of 176): that member
    // and that item are not read in full, so they are not kept.
    value = Decode(R"({"a":1, "b":17)", success);
    EXPECT_FALSE(success);
    EXPECT_EQ(value.AsTable()->Size(), 1u);
    EXPECT_EQ(value.AsTable()->Find("b"), nullptr);
    // The unclosed list is dropped together with its key. The complete items 1 and 2 go with it,
    // which is why the table ends up empty.
    value = Decode(R"({"a":[1, 2, 3)", success);
    EXPECT_FALSE(success);
    EXPECT_EQ(value.AsTable()->Size(), 0u);
    value = Decode("176", success);  // a number alone ends with the text
    EXPECT_TRUE(success);
    EXPECT_EQ(value.AsInt32(), std::optional<std::int32_t>(176));
}

TEST(JsonCodecReader, DeepNestingFailsWithoutExhaustingTheStack) {
    // The reader has to give up at its depth limit; descending one call per bracket through 200000
    // of them could overflow the stack and end the whole test program.
    std::string deep(200000, '[');
    bool success = true;
    Decode(deep, success);
    EXPECT_FALSE(success);

    // Reader and writer share the same bound: exactly MAX_DEPTH nested lists are accepted and one
    // more is refused. Each call here also has to flip the flag that the previous one left.
    std::string atLimit = std::string(JsonSerializer::MAX_DEPTH, '[') + std::string(JsonSerializer::MAX_DEPTH, ']');
    Decode(atLimit, success);
    EXPECT_TRUE(success);
    std::string overLimit = "[" + atLimit + "]";
    Decode(overLimit, success);
    EXPECT_FALSE(success);
}

TEST(JsonCodecReader, DuplicateKeyKeepsItsFirstPlaceAndLastValue) {
    bool success = false;
    JsonValue value = Decode(R"({"a":1, "b":2, "a":3})", success);
    ASSERT_TRUE(success);
    // Encoding makes the order visible: "a" is still ahead of "b" although its final value came
    // last in the text.
    EXPECT_EQ(Encode(value), R"({"a":3, "b":2})");
}

TEST(JsonCodecReader, RepeatedKeysSettleInLargeAndNestedTables) {
    // A large table (hash index) with repeats, nested in a list after another table.
    std::string text = R"([{"x":1, "x":2}, {)";
    // Gives the keys k0 to k39, each followed by a comma, so the text appended next can go on
    // directly with further members.
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ", ";
    text += R"("k3":"again", "k39":"last", "inner":{"k3":0, "k3":1}})";
    text += "]";
    bool success = false;
    JsonValue value = Decode(text, success);
    ASSERT_TRUE(success);
    const JsonList& list = *value.AsList();
    EXPECT_EQ(Encode(list[0]), R"({"x":2})");
    const JsonTable& large = *list[1].AsTable();
    // 40 numbered keys plus "inner"; the repeated k3 and k39 replace values and add no entries.
    ASSERT_EQ(large.Size(), 41u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(large.EntryAt(static_cast<std::size_t>(i)).first, fmt::format("k{}", i));
    EXPECT_EQ(*large.Find("k3")->AsText(), "again");
    EXPECT_EQ(*large.Find("k39")->AsText(), "last");
    EXPECT_EQ(large.Find("k38")->AsInt32(), std::optional<std::int32_t>(38));
    // Repeats are settled within one table only, so the inner "k3" leaves the outer one at
    // "again".
    EXPECT_EQ(Encode(*large.Find("inner")), R"({"k3":1})");
}

// Each byte above 0x7F becomes one '?', so the two bytes of the accented letter give two. The
// overload taking text keeps the same bytes as UTF-8.
TEST(JsonCodecReader, BytesAreReadAsAscii) {
    const std::vector<std::uint8_t> bytes = {'[', '"', 'a', 0xC3, 0xA9, '"', ',', ' ', '1', ']'};
    bool success = false;
    JsonValue value = JsonSerializer::JsonDecode(std::span<const std::uint8_t>(bytes), success);
    ASSERT_TRUE(success);
    EXPECT_EQ(*(*value.AsList())[0].AsText(), "a??");
    EXPECT_EQ((*value.AsList())[1].AsInt32(), std::optional<std::int32_t>(1));
}

// The members are chosen to come back as their own kind: 0.75f and 2.5f are written with a '.',
// and 5000000000 is too large for 32 bits. A member such as 2.0f would return as an integer and
// break the equality.
TEST(JsonCodecReader, RoundTripOfAMixedTable) {
    JsonTable table;
    table.Set("int", 42);
    table.Set("long text", "-9223372036854775807");
    table.Set("float", 0.75f);
    table.Set("flag", false);
    table.Set("nothing", JsonValue());
    table.Set("name", "Caf\xC3\xA9 \"Belt\"\n");
    table.Set("list", JsonValue::MakeList({1, 2.5f, "x", JsonValue::MakeList({})}));
    JsonTable inner;
    inner.Set("k", std::int64_t{5000000000});
    table.Set("inner", JsonValue(inner));

    const std::string text = Encode(JsonValue(table));
    bool success = false;
    JsonValue back = Decode(text, success);
    ASSERT_TRUE(success);
    EXPECT_EQ(back, JsonValue(table));
    // Table equality ignores the order of members, so the second encoding is what proves that the
    // order survived.
    EXPECT_EQ(Encode(back), text);
}

// ------------------------------------------------------------ value type

TEST(JsonTableTest, KeepsInsertionOrderAndFindsKeysInLargeTables) {
    JsonTable table;
    // 7919 and 1000 have no common factor, so the products modulo 1000 hit every number from 0 to
    // 999 once, in scattered order: 0, 919, 838 and so on. Insertion order therefore differs from
    // numeric order, and no key repeats.
    for (int i = 0; i < 1000; ++i) table.Set("key" + std::to_string((i * 7919) % 1000), i);
    ASSERT_EQ(table.Size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(table.EntryAt(static_cast<std::size_t>(i)).first, "key" + std::to_string((i * 7919) % 1000));
        ASSERT_NE(table.Find("key" + std::to_string((i * 7919) % 1000)), nullptr);
    }
    EXPECT_EQ(table.Find("key1000"), nullptr);

    // Replacing keeps the place, erasing keeps the order of the others.
    table.Set("key0", "replaced");
    EXPECT_EQ(table.Size(), 1000u);
    EXPECT_EQ(*table.Find("key0")->AsText(), "replaced");
    // Copied before the erase, which puts this entry in the place of the first one.
    const std::string second(table.EntryAt(1).first);
    EXPECT_TRUE(table.Erase(table.EntryAt(0).first));
    EXPECT_FALSE(table.Erase("missing"));
    EXPECT_EQ(table.EntryAt(0).first, second);
    // Compares addresses, not values: after the erase every later entry sits one place earlier,
    // and a lookup must lead to the entry at its new position.
    for (std::size_t i = 0; i < table.Size(); ++i) EXPECT_EQ(table.Find(table.EntryAt(i).first), &table.EntryAt(i).second);

    while (table.Size() > 3) table.Erase(table.EntryAt(table.Size() - 1).first);
    // The table has shrunk from 999 entries to 3, and lookup by key must still agree with lookup
    // by position at that size.
    for (std::size_t i = 0; i < table.Size(); ++i) EXPECT_EQ(table.Find(table.EntryAt(i).first), &table.EntryAt(i).second);
}

TEST(JsonValueTest, EqualityComparesKindAndValue) {
    EXPECT_EQ(JsonValue(2), JsonValue(2));
    EXPECT_NE(JsonValue(2), JsonValue(2.0f));
    EXPECT_NE(JsonValue(1), JsonValue(true));
    // Equality of values departs from == on floats here: NaN equals itself, and zero differs from
    // negative zero.
    EXPECT_EQ(JsonValue(std::nanf("")), JsonValue(std::nanf("")));
    EXPECT_NE(JsonValue(0.0f), JsonValue(-0.0f));
    EXPECT_NE(JsonValue::MakeList({1}), JsonValue::MakeArray({1}));
    // The order of members does not count for equality, although it is kept and shows in the
    // written text.
    EXPECT_EQ(JsonValue(JsonTable{{"a", 1}, {"b", 2}}), JsonValue(JsonTable{{"b", 2}, {"a", 1}}));
    EXPECT_NE(JsonValue(JsonTable{{"a", 1}}), JsonValue(JsonTable{{"a", 2}}));
}

TEST(JsonValueTest, AssigningAPartOfTheValueToItselfIsSafe) {
    // The leaf text is long so that it is likely to live in its own allocation, where a read after
    // release would show more readily than inside the string object.
    JsonValue value(JsonTable{{"child", JsonValue(JsonTable{{"leaf", "text that is longer than a short string"}})}});
    // The source is owned by the target, so the assignment must secure the child before it lets go
    // of the old table.
    value = *value.AsTable()->Find("child");
    ASSERT_TRUE(value.IsTable());
    EXPECT_EQ(*value.AsTable()->Find("leaf")->AsText(), "text that is longer than a short string");
    JsonValue list = JsonValue::MakeList({JsonValue::MakeList({7})});
    // The same hazard for move assignment: the item moved from lives in the list that the
    // assignment replaces.
    list = std::move((*list.AsList())[0]);
    EXPECT_EQ(list, JsonValue::MakeList({7}));
}

}  // namespace
