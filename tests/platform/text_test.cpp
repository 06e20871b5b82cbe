/*
 * Checks three text helpers: Base64 coding, JSON forms of lists and dictionaries, and number
 * formatting. Most tests run a table of inputs through one call, with the failing input streamed
 * into the message. Base64 and JSON are checked in both directions, first against fixed text and
 * then by reading back what was written. Malformed input is expected to come back as an empty
 * optional, while a format item that can't be applied is copied to the output.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/text/base64.h"
#include "platform/text/json_utility.h"
#include "platform/text/number_format.h"

using engine::Base64;
using engine::JsonUtility;
using engine::NumberFormat;

namespace {

// ---------------------------------------------------------------- Base64

TEST(Base64Test, Rfc4648VectorsBothWays) {
    // The lengths cover each remainder of three: "f" leaves one byte over and needs two padding
    // characters, "fo" leaves two and needs one, "foo" needs none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        auto decoded = Base64::Decode(encoded);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(*decoded, plain);
    }
}

TEST(Base64Test, EveryByteValueAndLengthRoundTrips) {
    // A fixed seed makes the byte sequence the same on each run, so a failure can be repeated.
    std::mt19937 rng(1);
    std::vector<unsigned char> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
    // Eight characters carry six bytes, so this prefix covers the values 0 to 5.
    EXPECT_EQ(Base64::Encode(all).substr(0, 8), "AAECAwQF");
    // The 24 bits split into the six-bit values 62, 63, 62, 63, which are the last two symbols of
    // the alphabet, + and /.
    EXPECT_EQ(Base64::Encode(std::vector<unsigned char>{0xfb, 0xff, 0xbf}), "+/+/");
    // Lengths 0 to 39 include the empty input and reach each padding case many times.
    for (size_t length = 0; length < 40; ++length) {
        std::string bytes(length, '\0');
        // The cast keeps the low eight bits, so zero bytes and bytes above 127 can occur too.
        for (char& c : bytes) c = static_cast<char>(rng());
        std::string text = Base64::Encode(bytes);
        // Integer division rounds up to whole groups: 4 bytes give (4 + 2) / 3 = 2 groups, hence 8
        // characters.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, bytes);
        // The byte vector overload must agree with the text one for the same bytes.
        EXPECT_EQ(Base64::Encode(std::vector<unsigned char>(bytes.begin(), bytes.end())), text);
    }
}

TEST(Base64Test, MalformedTextIsRejected) {
    // Decoding is strict, so one byte sequence has just one accepted spelling. In "Zh==" the h is
    // 33, binary 100001, and its low four bits belong to no byte, so they must be zero. In "Zm9="
    // the 9 is 61, binary 111101, and its low two bits must be zero.
    const char* malformed[] = {
        "Zg",          // missing padding
        "Zg=",         // length not a multiple of four
        "Zm9vY",       // length not a multiple of four
        "Z===",        // three padding characters
        "====",        // padding only
        "Zg==Zg==",    // padding in the middle
        "Zm=v",        // '=' followed by data
        "Zh==",        // unused bits under the padding are not zero
        "Zm9=",        // same, one padding character
        "Zm9v\n",      // line break
        "Zm9 v",       // space
        " Zm9v",       // leading space
        "Zm9v\t",      // tab
        "Zm9-",        // URL-safe alphabet is not this alphabet
        "Zm9_",        // same
        "Zm9\xc3\xa9",  // non-ASCII
        "Zm9v====",    // padding after a full group
    };
    for (const char* text : malformed) EXPECT_FALSE(Base64::Decode(text).has_value()) << '"' << text << '"';
    // The explicit length keeps the zero byte and the v in the view. A plain C string would end at
    // "Zm" and test something else.
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4)).has_value());
}

// ---------------------------------------------------------------- JSON utility

TEST(JsonUtilityTest, WritesTheWrapperForms) {
    // A list is wrapped in an object under a single field, and quotes inside an element are
    // escaped.
    EXPECT_EQ(JsonUtility::ToJson(std::vector<std::string>{"a", "b \"q\""}), R"({"savedList":["a","b \"q\""]})");
    // An empty list still writes its field with an empty array, so it stays distinct from
    // malformed text.
    EXPECT_EQ(JsonUtility::ToJson(std::vector<int>{}), R"({"savedList":[]})");
    EXPECT_EQ(JsonUtility::ToJson(std::vector<int>{1, -2, INT_MAX}), R"({"savedList":[1,-2,2147483647]})");
    // Floats are written in their short float form, so 0.1f gives 0.1 and not the digits of its
    // widened double. A whole value keeps its decimal point.
    EXPECT_EQ(JsonUtility::ToJson(std::vector<float>{0.1f, 2.0f, -1.5f}), R"({"savedList":[0.1,2.0,-1.5]})");
    // A dictionary becomes two parallel arrays matched by index. They follow the map's sorted
    // order, so "a" comes first although "b" was listed first.
    EXPECT_EQ(JsonUtility::ToJson(std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}}),
              R"({"key":["a","b"],"value":["1","2"]})");
    EXPECT_EQ(JsonUtility::ToJson(std::map<std::string, int>{{"coins", 10}}), R"({"key":["coins"],"value":[10]})");
    EXPECT_EQ(JsonUtility::ToJson(std::map<std::string, float>{}), R"({"key":[],"value":[]})");
    // Invalid UTF-8 is replaced, not thrown.
    EXPECT_EQ(JsonUtility::ToJson(std::vector<std::string>{"\xff"}), "{\"savedList\":[\"\xef\xbf\xbd\"]}");
}

TEST(JsonUtilityTest, ReadsBackWhatItWrites) {
    const std::vector<std::string> strings{"", "ünï", "line\nbreak", "\"quoted\""};
    // Both ends of the int range must survive the trip.
    const std::vector<int> ints{0, -1, INT_MIN, INT_MAX};
    // These strain the printed precision: very small, close to the float limit, and a third, which
    // has no exact form. 16777217 is already rounded to 16777216 by the float literal, so that is
    // the value compared.
    const std::vector<float> floats{0.1f, 1e-30f, -3.4e38f, 1.0f / 3.0f, 16777217.0f};
    // An empty key is a valid key.
    const std::map<std::string, std::string> sd{{"a", "x"}, {"", "empty key"}};
    const std::map<std::string, int> id{{"x", 1}, {"y", -7}};
    const std::map<std::string, float> fd{{"speed", 2.75f}, {"tiny", 1e-7f}};
    // The result is an optional compared with a plain value, so a failed read also counts as
    // unequal.
    EXPECT_EQ(JsonUtility::FromJson<std::vector<std::string>>(JsonUtility::ToJson(strings)), strings);
    EXPECT_EQ(JsonUtility::FromJson<std::vector<int>>(JsonUtility::ToJson(ints)), ints);
    EXPECT_EQ(JsonUtility::FromJson<std::vector<float>>(JsonUtility::ToJson(floats)), floats);
    // The extra parentheses keep the comma in the map's template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((JsonUtility::FromJson<std::map<std::string, std::string>>(JsonUtility::ToJson(sd))), sd);
    EXPECT_EQ((JsonUtility::FromJson<std::map<std::string, int>>(JsonUtility::ToJson(id))), id);
    EXPECT_EQ((JsonUtility::FromJson<std::map<std::string, float>>(JsonUtility::ToJson(fd))), fd);

    // Other writers' spacing, field order and extra fields are fine; ints read as floats.
    EXPECT_EQ(JsonUtility::FromJson<std::vector<float>>(R"( { "other": 1, "items" : [ 1, 2.5 ] } )"), (std::vector<float>{1.0f, 2.5f}));
    // The arrays are found by name, so values may come before keys.
    EXPECT_EQ((JsonUtility::FromJson<std::map<std::string, int>>(R"({"values":[3],"keys":["k"]})")),
              (std::map<std::string, int>{{"k", 3}}));
}

TEST(JsonUtilityTest, ReadsTheEarlierFieldNamesToo) {
    EXPECT_EQ(JsonUtility::FromJson<std::vector<int>>(R"({"items":[4,5]})"), (std::vector<int>{4, 5}));
    EXPECT_EQ((JsonUtility::FromJson<std::map<std::string, std::string>>(R"({"keys":["a"],"values":["x"]})")),
              (std::map<std::string, std::string>{{"a", "x"}}));
    // Where both are there, the present names win.
    EXPECT_EQ(JsonUtility::FromJson<std::vector<int>>(R"({"items":[9],"savedList":[1]})"), (std::vector<int>{1}));
    // The present names are taken for both arrays: the result is k with 1, with nothing from old
    // or 9 mixed in.
    EXPECT_EQ((JsonUtility::FromJson<std::map<std::string, int>>(R"({"keys":["old"],"values":[9],"key":["k"],"value":[1]})")),
              (std::map<std::string, int>{{"k", 1}}));
}

// ReadPairs keeps the pairs that come before the first fault and still reports a reason, whereas
// FromJson gives nothing for the same text. A caller can therefore salvage part of a damaged
// dictionary or insist on all of it.
TEST(JsonUtilityTest, PairsAreReadUpToTheFirstFault) {
    // With keys a, b, a and values 1, 2, 3 the repeat stops the reading, so a keeps its first
    // value 1. 2147483648 is one above the largest int and stops it in the same way. Text that is
    // not JSON yields no pairs, even if its beginning looks usable.
    const struct {
        const char* text;
        std::map<std::string, int> pairs;
    } cases[] = {
        {R"({"key":["a","b","c"],"value":[1,"two",3]})", {{"a", 1}}},       // wrong value type part-way
        {R"({"key":["a","b","c"],"value":[1,2]})", {{"a", 1}, {"b", 2}}},  // a key without a value
        {R"({"key":["a","b","a"],"value":[1,2,3]})", {{"a", 1}, {"b", 2}}},  // a repeated key
        {R"({"key":["a",7],"value":[1,2]})", {{"a", 1}}},                  // a key that is no string
        {R"({"keys":["a","b"],"values":[1,2147483648]})", {{"a", 1}}},     // earlier names, out of range
        {R"({"key":["a"],"value":[1,2]})", {{"a", 1}}},                    // a value without a key
        {R"({"key":["a"],"value":[1)", {}},                                // not JSON: nothing reads
        {R"({"value":[1]})", {}},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(JsonUtility::ReadPairs<int>(c.text, &reason), c.pairs) << c.text;
        EXPECT_FALSE(reason.empty()) << c.text;
        EXPECT_FALSE((JsonUtility::FromJson<std::map<std::string, int>>(c.text).has_value())) << c.text;
    }
    // Starts non-empty so that the last check proves a clean read clears the reason.
    std::string reason = "stale";
    EXPECT_EQ(JsonUtility::ReadPairs<float>(R"({"key":["x"],"value":[0.5]})", &reason), (std::map<std::string, float>{{"x", 0.5f}}));
    EXPECT_TRUE(reason.empty());
}

TEST(JsonUtilityTest, MalformedTextGivesNothingAndAReason) {
    struct Case {
        const char* text;
        // Chooses which type the text is read as, since the two wrappers need different fields.
        bool asIntList;  // otherwise read as a string-to-int dictionary
    };
    const Case cases[] = {
        {"", true},
        {"not json", true},
        {R"({"items":[1,2)", true},           // cut short
        {R"([1,2])", true},                   // no wrapper
        {R"({"list":[1]})", true},            // wrong field
        {R"({"items":{"a":1}})", true},       // not an array
        {R"({"items":[1,"2"]})", true},       // wrong element type
        {R"({"items":[1.5]})", true},         // not an integer
        {R"({"items":[2147483648]})", true},  // out of range
        {R"({"items":[-2147483649]})", true},
        {R"({"items":[null]})", true},
        {R"({"items":[1]} trailing)", true},
        {"{\"items\":[\"\xff\"]}", true},     // invalid UTF-8
        {R"({"keys":["a","b"],"values":[1]})", false},  // lengths differ
        {R"({"keys":["a","a"],"values":[1,2]})", false},  // repeated key
        {R"({"keys":[1],"values":[1]})", false},          // key not a string
        {R"({"keys":["a"]})", false},                     // values missing
    };
    for (const Case& c : cases) {
        std::string reason;
        // Each branch asks has_value itself, because the two optionals have different types and
        // could not share one conditional expression.
        bool parsed = c.asIntList ? JsonUtility::FromJson<std::vector<int>>(c.text, &reason).has_value()
                                  : JsonUtility::FromJson<std::map<std::string, int>>(c.text, &reason).has_value();
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_FALSE(reason.empty()) << c.text;
        // The reason must stay on one line, even for input that fails in the JSON parser.
        EXPECT_EQ(reason.find('\n'), std::string::npos);
    }
    // 1e60 fits a double, but the largest float is about 3.4e38, so it is refused and not turned
    // into infinity.
    EXPECT_FALSE(JsonUtility::FromJson<std::vector<float>>(R"({"items":[1e60]})").has_value());  // beyond float
    // Numbers are not converted to strings, so the element type has to match.
    EXPECT_FALSE(JsonUtility::FromJson<std::vector<std::string>>(R"({"items":[1]})").has_value());
}

// ---------------------------------------------------------------- Number formats

TEST(NumberFormatTest, FormatsTable) {
    // Each row runs its formatting while the table is being built, and the loop only compares. A
    // failure shows the two strings, not the format that produced them.
    struct Case {
        std::string got;
        const char* expected;
    };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, while -0.4 rounds to 0 and loses
    // its sign. Rounding works on the stored binary value, so 0.125, an exact half, gives 0.13. A
    // text such as "00" or "#,##0" is used as the number format itself, without braces. Zeros in a
    // format set a minimum width in digits, not counting the minus, so -5 gives -05. ToString with
    // an unknown format falls back to the plain value, and NaN and infinities ignore the format.
    const Case cases[] = {
        // plain items and composite texts
        {NumberFormat::Format("{0}", 42), "42"},
        {NumberFormat::Format("{0}", -7), "-7"},
        {NumberFormat::Format("{0}", int64_t{9000000000}), "9000000000"},
        {NumberFormat::Format("{0}", 0.1f), "0.1"},
        {NumberFormat::Format("{0}", 2.5), "2.5"},
        {NumberFormat::Format("{0}", 3.0f), "3"},
        {NumberFormat::Format("{0}", 1e20), "1E+20"},
        {NumberFormat::Format("{0}", "text"), "text"},
        {NumberFormat::Format("{0}", std::string("str")), "str"},
        {NumberFormat::Format("Level {0}", 12), "Level 12"},
        {NumberFormat::Format("{0} / {1}", 3, 20), "3 / 20"},
        {NumberFormat::Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
        {NumberFormat::Format("{{0}} is {0}", 5), "{0} is 5"},
        {NumberFormat::Format("[{0,4}] [{0,-4}]", 7), "[   7] [7   ]"},
        {NumberFormat::Format("no items"), "no items"},
        // n0 and #,##0: separators, no decimals, half away from zero
        {NumberFormat::Format("{0:n0}", 0), "0"},
        {NumberFormat::Format("{0:n0}", 999), "999"},
        {NumberFormat::Format("{0:n0}", 1000), "1,000"},
        {NumberFormat::Format("{0:N0}", 1234567), "1,234,567"},
        {NumberFormat::Format("{0:n0}", -1234567), "-1,234,567"},
        {NumberFormat::Format("{0:n0}", INT64_MIN), "-9,223,372,036,854,775,808"},
        {NumberFormat::Format("{0:n0}", 2.5), "3"},
        {NumberFormat::Format("{0:n0}", 3.5), "4"},
        {NumberFormat::Format("{0:n0}", -2.5), "-3"},
        {NumberFormat::Format("{0:n0}", 1234.4999f), "1,234"},
        {NumberFormat::Format("{0:n0}", 999999.5), "1,000,000"},
        {NumberFormat::Format("{0:n0}", -0.4), "0"},
        {NumberFormat::Format("{0:n2}", 0.125), "0.13"},
        {NumberFormat::Format("{0:n2}", 1.005), "1.00"},  // 1.005 is 1.00499999... in binary
        {NumberFormat::Format("{0:n}", 1234), "1,234.00"},
        {NumberFormat::Format("{0:#,##0}", 1234567), "1,234,567"},
        {NumberFormat::Format("{0:#,##0}", 0.5f), "1"},
        {NumberFormat::Format("#,##0", 98765), "98,765"},
        {NumberFormat::Format("#,##0", 12.5), "13"},
        // zero padding
        {NumberFormat::Format("00", 5), "05"},
        {NumberFormat::Format("00", 123), "123"},
        {NumberFormat::Format("00", -5), "-05"},
        {NumberFormat::Format("00", 0), "00"},
        {NumberFormat::Format("00", 4.5f), "05"},
        {NumberFormat::Format("{0:00}:{1:00}", 3, 7), "03:07"},
        {NumberFormat::Format("{0:0.0#}", 2.0), "2.0"},
        {NumberFormat::Format("{0:0.0#}", 2.456), "2.46"},
        {NumberFormat::Format("{0:#}", 0), ""},
        // other standard formats
        {NumberFormat::Format("{0:F1}", 2.25), "2.3"},
        {NumberFormat::Format("{0:f3}", 7), "7.000"},
        {NumberFormat::Format("{0:D4}", 42), "0042"},
        {NumberFormat::Format("{0:D4}", -42), "-0042"},
        // a text ignores number formats
        {NumberFormat::Format("{0:n0}", "abc"), "abc"},
        // items that cannot be formatted are copied as written
        {NumberFormat::Format("{1}", 5), "{1}"},
        {NumberFormat::Format("{0:xyz}", 5), "{0:xyz}"},
        {NumberFormat::Format("{0:D2}", 1.5), "{0:D2}"},
        {NumberFormat::Format("{a}", 5), "{a}"},
        {NumberFormat::Format("{}", 5), "{}"},
        {NumberFormat::Format("{0", 5), "{0"},
        {NumberFormat::Format("a } b", 5), "a } b"},
        {NumberFormat::Format("{ {0}", 5), "{ 5"},
        {NumberFormat::Format("{0,}", 5), "{0,}"},
        {NumberFormat::Format("{0:#,##0,}", 5), "{0:#,##0,}"},
        // one value with one format
        {NumberFormat::ToString(1234, "n0"), "1,234"},
        {NumberFormat::ToString(7, "00"), "07"},
        {NumberFormat::ToString(0.75f, ""), "0.75"},
        {NumberFormat::ToString(NAN, "n0"), "NaN"},
        {NumberFormat::ToString(-INFINITY, "00"), "-Infinity"},
        {NumberFormat::ToString(12, "bogus"), "12"},
    };
    // One side is a std::string, so the comparison is by content and not by pointer.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
