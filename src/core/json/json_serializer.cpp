/*
 * Turns JsonValue trees into JSON text and back. Encoding sizes a buffer with EstimateSize, then
 * Writer recurses through the value and appends to that one buffer; nesting past MAX_DEPTH makes
 * it give up and the caller gets nullopt. Decoding runs Reader, a recursive-descent parser, over a
 * view of the text: LookAhead classifies the next token, and the parse methods take it and move
 * m_pos. The first fault clears m_success, which nothing sets again, and each level then stops and
 * returns what it holds. Members and items of unfinished containers wait on two shared stacks, so
 * a container must take its own off before its parent goes on.
 */
#include "core/json/json_serializer.h"

#include "core/json/decimal_float.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

namespace TBCore::Utils {
namespace {

// ================================================================= writing

// How SerializeString treats each byte: 0 copied as is, 1 escaped, 2 first byte
// of a UTF-8 sequence (written as \u escapes of its UTF-16 code units).
constexpr std::array<std::uint8_t, 256> MakeStringClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 32; ++c) classes[c] = 1;
    classes['"'] = 1;
    classes['\\'] = 1;
    // JSON lets byte 127 stand unescaped; escaping it here keeps the output printable ASCII.
    classes[127] = 1;
    for (int c = 128; c < 256; ++c) classes[c] = 2;
    return classes;
}
// NeedsEscape tests for the same set of bytes, eight at a time. The two must agree: a byte missing
// from that test would be copied raw by the fast path in SerializeStringPart.
constexpr std::array<std::uint8_t, 256> STRING_CLASSES = MakeStringClasses();
constexpr char HEX_DIGITS[] = "0123456789abcdef";
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes one UTF-8 sequence starting at p (p < end, *p >= 0x80). Returns the
// code point and its length; a malformed sequence gives U+FFFD for one byte.
char32_t DecodeUtf8(const unsigned char* p, const unsigned char* end, std::size_t& length) {
    const unsigned char lead = p[0];
    std::size_t need;
    char32_t cp;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Lead bytes C0 and C1 could only start overlong forms, 80 to BF are continuation bytes, and
    // F5 and up lie beyond U+10FFFF; they all fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        cp = lead & 0x07;
        // A second byte below 0x90 would encode a value under 0x10000, which has a shorter form.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        length = 1;
        return REPLACEMENT_CHARACTER;
    }
    // The length test comes first, so p[1] is read only when the whole sequence fits before end.
    // Only one byte is consumed on failure, so decoding resumes at the very next byte.
    if (static_cast<std::size_t>(end - p) <= need || p[1] < low || p[1] > high) {
        length = 1;
        return REPLACEMENT_CHARACTER;
    }
    // Each continuation byte adds six bits. E2 82 AC starts with cp = 2, becomes 0x82 after the
    // second byte and 0x20AC after the third.
    for (std::size_t i = 1; i <= need; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            length = 1;
            return REPLACEMENT_CHARACTER;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    length = need + 1;
    return cp;
}

// SWAR tests on eight bytes at once.
constexpr std::uint64_t ONES = 0x0101010101010101ULL;
constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
// Nonzero exactly when some byte of x is zero. The subtraction can borrow into the next byte, so
// in 0x0100 the 01 above the zero byte is flagged too: use the result as a yes or no, not to
// locate the byte.
inline std::uint64_t ZeroBytes(std::uint64_t x) { return (x - ONES) & ~x & HIGHS; }
// The XOR turns bytes equal to c into zero and leaves the others nonzero.
inline std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) { return ZeroBytes(word ^ (ONES * c)); }
// Works for n up to 128: 0x1F - 0x20 sets the high bit, 0x20 - 0x20 does not. Bytes of 0x80 and
// above are masked out by ~word, which is why NeedsEscape tests HIGHS separately. Borrows make
// this a yes or no answer as well.
inline std::uint64_t BytesBelow(std::uint64_t word, unsigned char n) { return (word - ONES * n) & ~word & HIGHS; }
// Whether any byte is one SerializeString cannot copy: below 32, '"', '\\', 127 and above.
inline bool NeedsEscape(std::uint64_t word) {
    return ((word & HIGHS) | BytesBelow(word, 0x20) | BytesEqual(word, '"') | BytesEqual(word, '\\') | BytesEqual(word, 127)) != 0;
}

// Rough length of a value's text (escapes aside), so that a large value is
// written into one buffer instead of one that doubles again and again.
std::size_t EstimateSize(const JsonValue& value, int depth);

// Here depth is the level of this table itself, while the JsonValue overload takes the level of
// the container around the value and adds one for a nested table or list. Writer counts the same
// way, and its methods refuse whatever is cut short here.
std::size_t EstimateSize(const JsonTable& table, int depth) {
    std::size_t size = 2;
    if (depth > JsonSerializer::MAX_DEPTH) return size;
    // The 5 covers the key's two quotes, the colon and the ", " separator.
    for (const JsonTable::Entry entry : table) size += entry.first.size() + 5 + EstimateSize(entry.second, depth);
    return size;
}

std::size_t EstimateSize(const JsonValue& value, int depth) {
    switch (value.GetKind()) {
        // An eighth on top leaves some space for escapes, and 2 is for the quotes. Guessing too
        // low is harmless, since Room grows the buffer.
        case JsonValue::Kind::TEXT: return value.AsText()->size() + value.AsText()->size() / 8 + 2;
        case JsonValue::Kind::TABLE: return EstimateSize(*value.AsTable(), depth + 1);
        case JsonValue::Kind::LIST:
        case JsonValue::Kind::ARRAY: {
            std::size_t size = 2;
            if (depth + 1 > JsonSerializer::MAX_DEPTH) return size;
            for (const JsonValue& item : *value.AsList()) size += 2 + EstimateSize(item, depth + 1);
            return size;
        }
        // The longest values are -2147483648 with 11 characters and -9223372036854775808 with 20.
        case JsonValue::Kind::INT32: return 11;
        case JsonValue::Kind::INT64: return 20;
        case JsonValue::Kind::FLOAT:
        case JsonValue::Kind::DOUBLE: return 22;
        default: return 5;
    }
}

// Text builder: BUILDER_CAPACITY characters at least (more when the value's
// estimated length is larger), written through a raw pointer with one capacity
// check per token.
class Writer {
public:
    // m_out is resized, not reserved, because the methods write through data() and may only touch
    // characters within its size.
    explicit Writer(std::size_t estimate) { m_out.resize(std::max(JsonSerializer::BUILDER_CAPACITY, estimate)); }

    bool SerializeValue(const JsonValue& value, int depth);
    bool SerializeObject(const JsonTable& table, int depth);
    bool SerializeArray(const JsonList& list, int depth);
    void SerializeString(std::string_view text);
    void SerializeNumber(const JsonValue& value);
    static bool IsNumeric(const JsonValue& value) { return value.IsNumber(); }

    std::string Finish() {
        // Cuts off the unused tail. The buffer is moved out, so the writer must not be used
        // afterwards.
        m_out.resize(m_size);
        return std::move(m_out);
    }

private:
    // Makes space for count characters after the text so far and returns where they go. It does
    // not advance m_size; the caller adds what it really wrote. Growth may move the buffer, so the
    // pointer holds only until the next call.
    char* Room(std::size_t count) {
        if (m_size + count > m_out.size()) m_out.resize(std::max(m_out.size() * 2, m_size + count));
        return m_out.data() + m_size;
    }
    void Put(const char* text, std::size_t count) {
        std::memcpy(Room(count), text, count);
        m_size += count;
    }
    void Put(char c) {
        *Room(1) = c;
        ++m_size;
    }
    // Writes six characters without a capacity check; the caller must have asked for the room.
    // Unit must be below 0x10000, as only its low 16 bits are written.
    static char* PutUnitEscape(char* out, std::uint32_t unit) {
        out[0] = '\\';
        out[1] = 'u';
        out[2] = HEX_DIGITS[(unit >> 12) & 15];
        out[3] = HEX_DIGITS[(unit >> 8) & 15];
        out[4] = HEX_DIGITS[(unit >> 4) & 15];
        out[5] = HEX_DIGITS[unit & 15];
        return out + 6;
    }
    const unsigned char* SerializeStringPart(const unsigned char* p, const unsigned char* end, const unsigned char* limit);
    void AppendDouble(double value);
    template <class T> void AppendInteger(T value) {
        // 24 characters hold the longest 64-bit integer, 20 with its sign, so to_chars cannot run
        // out of space and its error code is not read.
        char* out = Room(24);
        m_size += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
    }

    // The size of m_out is the capacity in use; only the first m_size characters are text, and
    // what follows is filler until Finish.
    std::string m_out;
    std::size_t m_size = 0;
};

bool Writer::SerializeValue(const JsonValue& value, int depth) {
    switch (value.GetKind()) {
        case JsonValue::Kind::ABSENT: Put("null", 4); return true;
        case JsonValue::Kind::TEXT: SerializeString(*value.AsText()); return true;
        case JsonValue::Kind::TABLE: return SerializeObject(*value.AsTable(), depth + 1);
        case JsonValue::Kind::LIST:
        case JsonValue::Kind::ARRAY: return SerializeArray(*value.AsList(), depth + 1);
        case JsonValue::Kind::BOOLEAN:
            if (*value.AsBoolean()) {
                Put("true", 4);
            } else {
                Put("false", 5);
            }
            return true;
        default:
            SerializeNumber(value);
            return true;
    }
}

// Returns false when this table or anything inside it lies deeper than MAX_DEPTH. The text is then
// left unfinished in the buffer, and JsonEncode drops it.
bool Writer::SerializeObject(const JsonTable& table, int depth) {
    if (depth > JsonSerializer::MAX_DEPTH) return false;
    Put('{');
    bool first = true;
    for (const JsonTable::Entry entry : table) {
        if (!first) Put(", ", 2);
        first = false;
        SerializeString(entry.first);
        Put(':');
        // Passes depth unchanged: SerializeValue adds one itself when the member is a table or
        // list.
        if (!SerializeValue(entry.second, depth)) return false;
    }
    Put('}');
    return true;
}

bool Writer::SerializeArray(const JsonList& list, int depth) {
    if (depth > JsonSerializer::MAX_DEPTH) return false;
    Put('[');
    bool first = true;
    for (const JsonValue& item : list) {
        if (!first) Put(", ", 2);
        first = false;
        if (!SerializeValue(item, depth)) return false;
    }
    Put(']');
    return true;
}

void Writer::SerializeString(std::string_view text) {
    Put('"');
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // In parts, so that the room asked for (six characters per byte at most) stays small.
    constexpr std::size_t PART = 4096;
    while (static_cast<std::size_t>(end - p) > PART) p = SerializeStringPart(p, end, p + PART);
    // At most PART bytes are left, possibly none, and limit equals end so nothing remains after
    // this call.
    SerializeStringPart(p, end, end);
    Put('"');
}

// Writes the bytes from p up to limit; a UTF-8 sequence starting before limit
// is finished (up to end). Returns where the next part starts.
const unsigned char* Writer::SerializeStringPart(const unsigned char* p, const unsigned char* end, const unsigned char* limit) {
    char* out = Room(static_cast<std::size_t>(limit - p) * 6 + 12);
    char* const start = out;
    while (p < limit) {
        while (limit - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            // The word holds a byte to escape somewhere; the byte loop below copies up to it, and
            // after the escape the outer loop tries whole words again.
            if (NeedsEscape(word)) break;
            std::memcpy(out, p, 8);
            p += 8;
            out += 8;
        }
        while (p < limit && STRING_CLASSES[*p] == 0) *out++ = static_cast<char>(*p++);
        if (p == limit) break;
        const unsigned char c = *p;
        if (STRING_CLASSES[c] == 1) {
            *out++ = '\\';
            switch (c) {
                case '"': *out++ = '"'; break;
                case '\\': *out++ = '\\'; break;
                case '\b': *out++ = 'b'; break;
                case '\f': *out++ = 'f'; break;
                case '\n': *out++ = 'n'; break;
                case '\r': *out++ = 'r'; break;
                case '\t': *out++ = 't'; break;
                default: out = PutUnitEscape(out - 1, c); break;
            }
            ++p;
            continue;
        }
        std::size_t length;
        // Decodes against end, not limit, so that a sequence crossing a part boundary is read
        // whole. The returned p may therefore lie up to three bytes past limit.
        char32_t cp = DecodeUtf8(p, end, length);
        p += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out = PutUnitEscape(out, 0xD800 + (cp >> 10));
            out = PutUnitEscape(out, 0xDC00 + (cp & 0x3FF));
        } else {
            out = PutUnitEscape(out, cp);
        }
    }
    m_size += static_cast<std::size_t>(out - start);
    return p;
}

void Writer::SerializeNumber(const JsonValue& value) {
    switch (value.GetKind()) {
        case JsonValue::Kind::INT32: AppendInteger(*value.AsInt32()); break;
        // Exact digits: reads back as the same integer (a detour through a
        // 64-bit float would round values above 2^53 and write 1E+15 forms).
        case JsonValue::Kind::INT64: AppendInteger(*value.AsInt64()); break;
        // Widening is exact, but the digits are then those of the 64-bit value: 0.1f is written as
        // 0.10000000149011612, which rounds back to the same float.
        case JsonValue::Kind::FLOAT: AppendDouble(static_cast<double>(*value.AsFloat())); break;
        case JsonValue::Kind::DOUBLE: AppendDouble(*value.AsDouble()); break;
        default: Put("null", 4); break;
    }
}

// General format of a 64-bit float: the shortest digits that read back the same
// value, fixed notation for decimal exponents -4..14, else d.dddE+XX. A single
// digit in exponent form gets ".0" so that the reader takes it as a float.
void Writer::AppendDouble(double value) {
    if (!std::isfinite(value)) {
        Put("null", 4);  // JSON has no NaN or infinity
        return;
    }
    if (value == 0.0) {
        if (std::signbit(value)) {
            Put("-0", 2);
        } else {
            Put('0');
        }
        return;
    }
    char sci[40];
    // Without a precision argument, to_chars gives the shortest digits that read back the same. At
    // most 17 digits come out, so digits and sci cannot overflow.
    auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    // sci holds [-]d[.ddd]e(+|-)XX
    const char* p = sci;
    const char* end = result.ptr;
    char digits[24];
    int count = 0;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    // Gathers the digits without the point, so that the layouts below can set it where they need
    // it: 1.2345e+03 leaves digits 12345, count 5 and exponent 3.
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    int exponent = 0;
    // Skips a '+', which from_chars does not accept; a '-' it reads itself.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);

    char out[64];
    int n = 0;
    if (negative) out[n++] = '-';
    if (exponent > -5 && exponent < 15) {
        if (exponent >= 0) {
            // Number of digits before the point. With digits 12345 and exponent 3 it is 4, giving
            // 1234.5; with the single digit 1 and exponent 14 it is 15, so fourteen zeros are
            // filled in and no point is written.
            const int whole = exponent + 1;
            for (int i = 0; i < whole; ++i) out[n++] = i < count ? digits[i] : '0';
            if (count > whole) {
                out[n++] = '.';
                for (int i = whole; i < count; ++i) out[n++] = digits[i];
            }
        } else {
            out[n++] = '0';
            out[n++] = '.';
            // 0.00012 has exponent -4 and digits 12, so three zeros go between the point and the
            // digits.
            for (int i = 0; i < -exponent - 1; ++i) out[n++] = '0';
            for (int i = 0; i < count; ++i) out[n++] = digits[i];
        }
    } else {
        out[n++] = digits[0];
        out[n++] = '.';
        if (count == 1) {
            out[n++] = '0';
        } else {
            for (int i = 1; i < count; ++i) out[n++] = digits[i];
        }
        out[n++] = 'E';
        out[n++] = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        // Pads the exponent to two digits, as to_chars writes no leading zero: 2.5E-07, but
        // 1.0E+100.
        if (magnitude < 10) out[n++] = '0';
        auto r = std::to_chars(out + n, out + sizeof out, magnitude);
        n = static_cast<int>(r.ptr - out);
    }
    Put(out, static_cast<std::size_t>(n));
}

// ================================================================= reading

constexpr std::array<bool, 256> MakeNumberCharacters() {
    std::array<bool, 256> table{};
    for (char c : std::string_view("0123456789+-.eE")) table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr std::array<bool, 256> NUMBER_CHARACTERS = MakeNumberCharacters();

// Just the quote and the backslash end a plain run. Other bytes in a string, raw line breaks and
// UTF-8 sequences included, are taken over unchanged.
constexpr std::array<bool, 256> MakeStringStops() {
    std::array<bool, 256> table{};
    table['"'] = true;
    table['\\'] = true;
    return table;
}
constexpr std::array<bool, 256> STRING_STOPS = MakeStringStops();

// Marks characters that are not hex digits with -1, so that ReadHexUnit can test four lookups at
// once by their sign.
constexpr std::array<std::int8_t, 256> MakeHexValues() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<std::int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) table[c] = static_cast<std::int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) table[c] = static_cast<std::int8_t>(c - 'A' + 10);
    return table;
}
constexpr std::array<std::int8_t, 256> HEX_VALUES = MakeHexValues();

// Writes one to four bytes at out and returns the position after them. There is no capacity check,
// and cp must not be a surrogate; ReadEscape replaces those first.
char* PutUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Parses one text in a single pass. It keeps pointers into the caller's text, which must stay
// alive while it runs, and serves for one Decode, since neither the position nor m_success is
// reset.
class Reader {
public:
    explicit Reader(std::string_view text) : m_pos(text.data()), m_end(text.data() + text.size()) {}

    JsonValue Decode(bool& success) {
        JsonValue value;
        if (LookAhead() == JsonSerializer::TOKEN_NONE) {
            m_success = false;  // empty text, or no value where one should start
        } else {
            value = ParseValue(0);
            if (m_success) {
                // Trailing whitespace is allowed; other text fails the decode, although the value
                // already read is still returned.
                EatWhitespace();
                if (m_pos != m_end) m_success = false;  // text after the value
            }
        }
        success = m_success;
        return value;
    }

private:
    JsonValue ParseValue(int depth);
    JsonValue ParseObject(int depth);
    JsonValue ParseArray(int depth);
    // Reads the string at m_pos (on its opening quote). The result views the
    // text itself when it holds no escape, else storage.
    std::string_view ParseString(std::string& storage);
    JsonValue ParseNumber();
    int NextToken();
    int LookAhead();
    void EatWhitespace() {
        while (m_pos < m_end && (*m_pos == ' ' || *m_pos == '\t' || *m_pos == '\n' || *m_pos == '\r')) ++m_pos;
    }
    // Finds the end of the run of number characters without checking their order, so 1-2 comes
    // back as one run and is left for the number parsers to reject.
    const char* GetLastIndexOfNumber(const char* from) const {
        while (from < m_end && NUMBER_CHARACTERS[static_cast<unsigned char>(*from)]) ++from;
        return from;
    }
    // Returns false so that a bool method can record the fault and leave in one statement.
    bool Fail() {
        m_success = false;
        return false;
    }
    // First quote or backslash from p on (or the end).
    const char* SkipPlain(const char* p) const {
        // Skips eight bytes at a time while none is a quote or backslash; the loop after it finds
        // the exact place and handles the last few bytes.
        while (m_end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((BytesEqual(word, '"') | BytesEqual(word, '\\')) != 0) break;
            p += 8;
        }
        while (p < m_end && !STRING_STOPS[static_cast<unsigned char>(*p)]) ++p;
        return p;
    }
    bool ReadEscape(char*& out);
    bool ReadHexUnit(std::uint32_t& unit);
    void FinishArray(JsonList& list, std::size_t firstItem);

    const char* m_pos;
    const char* m_end;
    // Once false it stays false. Callers test it after every nested parse, because the value they
    // get back does not show whether it is complete.
    bool m_success = true;
    // Members and items of the objects and lists being read, innermost last:
    // each container is built once its end is reached, at its final size.
    JsonTable::Builder m_members;
    // One stack for all open lists. Each list remembers the size at its start and owns what lies
    // above it; in [1,[2,3]] the inner list starts at 1 and removes its two items before it is
    // pushed itself.
    std::vector<JsonValue> m_items;
};

// Classifies the token at the current position without taking it.
int Reader::LookAhead() {
    EatWhitespace();
    if (m_pos == m_end) return JsonSerializer::TOKEN_NONE;
    switch (*m_pos) {
        case '{': return JsonSerializer::TOKEN_CURLY_OPEN;
        case '}': return JsonSerializer::TOKEN_CURLY_CLOSE;
        case '[': return JsonSerializer::TOKEN_SQUARED_OPEN;
        case ']': return JsonSerializer::TOKEN_SQUARED_CLOSE;
        case ',': return JsonSerializer::TOKEN_COMMA;
        case '"': return JsonSerializer::TOKEN_STRING;
        case ':': return JsonSerializer::TOKEN_COLON;
        case '-':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': return JsonSerializer::TOKEN_NUMBER;
        default: break;
    }
    const std::size_t left = static_cast<std::size_t>(m_end - m_pos);
    // Only the leading characters are compared and the length is checked first. In nullx the null
    // is taken, and the x then fails as the next token.
    if (left >= 5 && std::memcmp(m_pos, "false", 5) == 0) return JsonSerializer::TOKEN_FALSE;
    if (left >= 4 && std::memcmp(m_pos, "true", 4) == 0) return JsonSerializer::TOKEN_TRUE;
    if (left >= 4 && std::memcmp(m_pos, "null", 4) == 0) return JsonSerializer::TOKEN_NULL;
    return JsonSerializer::TOKEN_NONE;
}

// Takes a punctuation or literal token (strings and numbers are taken by their parsers).
int Reader::NextToken() {
    const int token = LookAhead();
    switch (token) {
        case JsonSerializer::TOKEN_CURLY_OPEN:
        case JsonSerializer::TOKEN_CURLY_CLOSE:
        case JsonSerializer::TOKEN_SQUARED_OPEN:
        case JsonSerializer::TOKEN_SQUARED_CLOSE:
        case JsonSerializer::TOKEN_COMMA:
        case JsonSerializer::TOKEN_COLON: ++m_pos; break;
        case JsonSerializer::TOKEN_TRUE:
        case JsonSerializer::TOKEN_NULL: m_pos += 4; break;
        case JsonSerializer::TOKEN_FALSE: m_pos += 5; break;
        default: break;
    }
    return token;
}

JsonValue Reader::ParseValue(int depth) {
    switch (LookAhead()) {
        case JsonSerializer::TOKEN_STRING: {
            std::string storage;
            std::string_view text = ParseString(storage);
            if (!m_success) return JsonValue();
            // Equal pointers mean ParseString decoded escapes into storage, which can be moved
            // into the value. Otherwise the view points into the source text.
            if (text.data() == storage.data()) return JsonValue(std::move(storage));
            return JsonValue(text);
        }
        case JsonSerializer::TOKEN_NUMBER: {
            JsonValue number = ParseNumber();
            // Inside a list or table a number that runs to the end of the text
            // may be cut short (176 read as 1): it is not read in full.
            if (depth > 0 && m_pos == m_end) Fail();
            return number;
        }
        case JsonSerializer::TOKEN_CURLY_OPEN: return ParseObject(depth + 1);
        case JsonSerializer::TOKEN_SQUARED_OPEN: return ParseArray(depth + 1);
        case JsonSerializer::TOKEN_TRUE: NextToken(); return JsonValue(true);
        case JsonSerializer::TOKEN_FALSE: NextToken(); return JsonValue(false);
        case JsonSerializer::TOKEN_NULL: NextToken(); return JsonValue();
        default: Fail(); return JsonValue();
    }
}

// The result holds every member read in full before a fault.
JsonValue Reader::ParseObject(int depth) {
    JsonValue result = JsonValue::MakeTable();
    // Limits the recursion, so that deeply nested input ends in a failure and not in a stack
    // overflow.
    if (depth > JsonSerializer::MAX_DEPTH) {
        Fail();
        return result;
    }
    NextToken();  // {
    int token = LookAhead();
    if (token == JsonSerializer::TOKEN_CURLY_CLOSE) {
        NextToken();
        return result;
    }
    // Members of enclosing tables lie below this index and must be left alone. An empty table has
    // already returned without touching the builder.
    const std::size_t firstMember = m_members.Size();
    std::string keyStorage;
    for (;;) {
        if (token != JsonSerializer::TOKEN_STRING) {
            Fail();
            break;
        }
        const std::string_view key = ParseString(keyStorage);  // stays valid: nested objects have their own storage
        if (!m_success) break;
        if (NextToken() != JsonSerializer::TOKEN_COLON) {
            Fail();
            break;
        }
        JsonValue value = ParseValue(depth);
        // A nested value that failed is dropped here, even if it holds members of its own.
        if (!m_success) break;
        m_members.Add(key, std::move(value));
        token = NextToken();
        if (token == JsonSerializer::TOKEN_CURLY_CLOSE) break;
        if (token != JsonSerializer::TOKEN_COMMA) {
            Fail();
            break;
        }
        // Only looks at the token, as ParseString expects m_pos on the opening quote. A '}' here,
        // as in {"a":1,}, is no string and fails.
        token = LookAhead();
    }
    *result.AsTable() = m_members.Take(firstMember);
    return result;
}

void Reader::FinishArray(JsonList& list, std::size_t firstItem) {
    // Everything on the stack belongs to this list, so the whole vector is handed over without
    // moving items one by one. This also applies to a nested list that comes first, such as the
    // inner one in [[1],2].
    if (firstItem == 0) {
        list = std::move(m_items);
        m_items.clear();
        return;
    }
    list.reserve(m_items.size() - firstItem);
    for (std::size_t i = firstItem; i < m_items.size(); ++i) list.push_back(std::move(m_items[i]));
    // Drops the moved-from items, leaving the stack as the enclosing list had it.
    m_items.resize(firstItem);
}

JsonValue Reader::ParseArray(int depth) {
    JsonValue result = JsonValue::MakeList();
    if (depth > JsonSerializer::MAX_DEPTH) {
        Fail();
        return result;
    }
    NextToken();  // [
    // Emptiness is checked once, before the loop. After a comma ParseValue must find a value, so
    // [1,] fails.
    if (LookAhead() == JsonSerializer::TOKEN_SQUARED_CLOSE) {
        NextToken();
        return result;
    }
    const std::size_t firstItem = m_items.size();
    for (;;) {
        JsonValue value = ParseValue(depth);
        if (!m_success) break;
        m_items.push_back(std::move(value));
        const int token = NextToken();
        if (token == JsonSerializer::TOKEN_SQUARED_CLOSE) break;
        if (token != JsonSerializer::TOKEN_COMMA) {
            Fail();
            break;
        }
    }
    // Runs after a fault too: it keeps the items read so far and takes them off the stack.
    FinishArray(*result.AsList(), firstItem);
    return result;
}

std::string_view Reader::ParseString(std::string& storage) {
    ++m_pos;  // opening quote
    const char* start = m_pos;
    const char* p = SkipPlain(m_pos);
    if (p == m_end) {
        m_pos = p;
        Fail();  // no closing quote
        return {};
    }
    if (*p == '"') {
        m_pos = p + 1;
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }
    // Escapes. Find the closing quote first: the decoded text is never longer
    // than its escaped form, so storage is sized once.
    const char* close = p;
    for (;;) {
        if (close == m_end) {
            m_pos = close;
            Fail();
            return {};
        }
        if (*close == '"') break;
        // Stepping over both characters keeps an escaped quote from ending the string, and in \\"
        // the second backslash from escaping the quote. The step can pass m_end by one when the
        // text ends in a backslash, hence the test below.
        close += 2;  // a backslash and the character it escapes
        if (close > m_end) {
            m_pos = m_end;
            Fail();
            return {};
        }
        close = SkipPlain(close);
    }
    storage.resize(static_cast<std::size_t>(close - start));
    char* const begin = storage.data();
    char* out = begin;
    // The part before the first escape is already known to be plain.
    std::memcpy(out, start, static_cast<std::size_t>(p - start));
    out += p - start;
    m_pos = p;
    while (m_pos < close) {
        if (*m_pos == '\\') {
            if (!ReadEscape(out)) return {};
            continue;
        }
        const char* run = m_pos;
        m_pos = SkipPlain(m_pos);
        std::memcpy(out, run, static_cast<std::size_t>(m_pos - run));
        out += m_pos - run;
    }
    m_pos = close + 1;
    // Shrinks storage to what was decoded. ParseValue compares data pointers, so the returned view
    // must start at the start of storage.
    storage.resize(static_cast<std::size_t>(out - begin));
    return std::string_view(storage);
}

bool Reader::ReadHexUnit(std::uint32_t& unit) {
    if (m_end - m_pos < 4) return Fail();
    const auto* digits = reinterpret_cast<const unsigned char*>(m_pos);
    const int a = HEX_VALUES[digits[0]], b = HEX_VALUES[digits[1]], c = HEX_VALUES[digits[2]], d = HEX_VALUES[digits[3]];
    // One -1 makes the combined value negative, so a single test covers all four digits. A closing
    // quote counts as a bad digit too, which keeps a short escape from reading past the string.
    if ((a | b | c | d) < 0) return Fail();
    unit = static_cast<std::uint32_t>((a << 12) | (b << 8) | (c << 4) | d);
    m_pos += 4;
    return true;
}

// At a backslash: writes the escaped character at out.
bool Reader::ReadEscape(char*& out) {
    ++m_pos;
    if (m_pos == m_end) return Fail();
    const char c = *m_pos++;
    switch (c) {
        case '"': *out++ = '"'; return true;
        case '\\': *out++ = '\\'; return true;
        case '/': *out++ = '/'; return true;
        case 'b': *out++ = '\b'; return true;
        case 'f': *out++ = '\f'; return true;
        case 'n': *out++ = '\n'; return true;
        case 'r': *out++ = '\r'; return true;
        case 't': *out++ = '\t'; return true;
        case 'u': break;
        default: return Fail();
    }
    std::uint32_t unit;
    if (!ReadHexUnit(unit)) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // A high surrogate pairs with a following \u low surrogate.
        if (m_end - m_pos >= 6 && m_pos[0] == '\\' && m_pos[1] == 'u') {
            const char* back = m_pos;
            m_pos += 2;
            std::uint32_t second;
            // Malformed hex digits in the second escape fail the whole string, unlike a
            // well-formed unit that is just not a low surrogate.
            if (!ReadHexUnit(second)) return false;
            if (second >= 0xDC00 && second <= 0xDFFF) {
                // Joins ten bits from each half: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                out = PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (second - 0xDC00));
                return true;
            }
            m_pos = back;  // not a pair: the next escape stands on its own
        }
        out = PutUtf8(out, REPLACEMENT_CHARACTER);  // a lone surrogate has no UTF-8 form
        return true;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        out = PutUtf8(out, REPLACEMENT_CHARACTER);
        return true;
    }
    out = PutUtf8(out, unit);
    return true;
}

template <class T> bool ParseInteger(std::string_view text, T& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first < last && *first == '+') {
        // from_chars takes no '+', so it is skipped here; without the next test +-5 would then
        // pass as -5.
        ++first;
        if (first < last && *first == '-') return false;
    }
    auto result = std::from_chars(first, last, value);
    // Fails on overflow, on no digits and on leftover characters such as the e in 12e5, and sets
    // value to 0 in each case.
    if (result.ec != std::errc() || result.ptr != last) {
        value = 0;
        return false;
    }
    return true;
}

// Up to 9 characters: an optional sign and digits; no overflow is possible.
bool ParseShortInteger(std::string_view text, std::int32_t& value) {
    const char* p = text.data();
    const char* end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    value = 0;
    if (p == end) return false;
    std::int32_t magnitude = 0;
    for (; p < end; ++p) {
        // Characters below '0' wrap around to large unsigned values, so one comparison rejects
        // everything that is not a digit.
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9) return false;
        magnitude = magnitude * 10 + static_cast<std::int32_t>(digit);
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

JsonValue Reader::ParseNumber() {
    const char* start = m_pos;
    const char* last = GetLastIndexOfNumber(start);
    m_pos = last;
    const std::string_view text(start, static_cast<std::size_t>(last - start));
    // The point alone decides the type: 5.0 becomes a 32-bit float, while a text without one must
    // be a plain integer.
    if (text.find('.') != std::string_view::npos) {
        float value = 0;
        if (!ParseDecimalFloat(text, value)) Fail();
        return JsonValue(value);
    }
    // Nine digits reach 999999999 at most, which fits 32 bits, so the short parser needs no
    // overflow test.
    if (text.size() <= 9) {
        std::int32_t value = 0;
        if (!ParseShortInteger(text, value)) Fail();
        return JsonValue(value);
    }
    std::int64_t value = 0;
    if (!ParseInteger(text, value)) Fail();
    if (text.size() <= 11) {
        // Eleven characters are enough for a sign and ten digits. 2147483647 is returned as a
        // 32-bit integer, 2147483648 as a 64-bit one; longer texts stay 64-bit whatever their
        // value.
        constexpr std::int64_t LIMIT = std::int64_t{1} << 31;
        if (value > -LIMIT && value < LIMIT) return JsonValue(static_cast<std::int32_t>(value));
    }
    return JsonValue(value);
}

}  // namespace

std::optional<std::string> JsonSerializer::JsonEncode(const JsonValue& value) {
    Writer writer(EstimateSize(value, 0));
    if (!writer.SerializeValue(value, 0)) return std::nullopt;
    return writer.Finish();
}

std::optional<std::string> JsonSerializer::JsonEncode(const JsonTable& table) {
    // Starts at 1 because the table is itself the first level, so it meets the depth limit at the
    // same nesting as when passed inside a JsonValue.
    Writer writer(EstimateSize(table, 1));
    if (!writer.SerializeObject(table, 1)) return std::nullopt;
    return writer.Finish();
}

JsonValue JsonSerializer::JsonDecode(std::string_view text, bool& success) { return Reader(text).Decode(success); }

// For callers that do not need to tell a failure apart: malformed text gives whatever was read
// before the fault, which may be an absent value.
JsonValue JsonSerializer::JsonDecode(std::string_view text) {
    bool success;
    return JsonDecode(text, success);
}

JsonValue JsonSerializer::JsonDecode(const char* text, bool& success) {
    // A null pointer counts as success with an absent value, whereas an empty string fails in
    // Decode.
    if (text == nullptr) {
        success = true;
        return JsonValue();
    }
    return JsonDecode(std::string_view(text), success);
}

// Reads the bytes as ASCII. Each byte of 128 and above becomes one '?', so a two-byte UTF-8
// character turns into two and the length is unchanged.
JsonValue JsonSerializer::JsonDecode(std::span<const std::uint8_t> bytes, bool& success) {
    std::string text(bytes.size(), '?');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] < 128) text[i] = static_cast<char>(bytes[i]);
    }
    return JsonDecode(std::string_view(text), success);
}

}  // namespace TBCore::Utils
