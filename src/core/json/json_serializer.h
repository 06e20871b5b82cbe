#pragma once
// JSON text codec of the save store.
//
// Writing: standard JSON in a fixed layout: members written as "key":value and
// separated by ", ", list items separated by ", ", no other whitespace. Every
// character outside 32..126 of a string is written as \uXXXX (UTF-16 code units,
// lower-case hex) except \b \f \n \r \t; '"' and '\' are escaped, '/' is not.
// Floating numbers are written through a 64-bit float in the shortest text that
// reads back the same value (fixed notation for decimal exponents -4..14, else
// d.dddE+XX); integers are written as their exact digits.
//
// Reading: object -> table, array -> list, string -> text, true/false ->
// boolean, null -> absent. A number is the longest run of "0123456789+-.eE";
// with a '.' it is a 32-bit float; without one it is a 32-bit integer up to 9
// characters, a 64-bit integer from 12 characters on, and for 10 or 11
// characters a 32-bit integer when its magnitude is below 2^31, else a 64-bit
// integer. Exponent forms without a '.' (1e5) do not read.
#include "core/json/json_value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace TBCore::Utils {

class JsonSerializer {
public:
    // Token codes of the reader.
    static constexpr int TOKEN_NONE = 0;
    static constexpr int TOKEN_CURLY_OPEN = 1;
    static constexpr int TOKEN_CURLY_CLOSE = 2;
    static constexpr int TOKEN_SQUARED_OPEN = 3;
    static constexpr int TOKEN_SQUARED_CLOSE = 4;
    static constexpr int TOKEN_COLON = 5;
    static constexpr int TOKEN_COMMA = 6;
    static constexpr int TOKEN_STRING = 7;
    static constexpr int TOKEN_NUMBER = 8;
    static constexpr int TOKEN_TRUE = 9;
    static constexpr int TOKEN_FALSE = 10;
    static constexpr int TOKEN_NULL = 11;

    static constexpr std::size_t BUILDER_CAPACITY = 2000;  // initial capacity of the text builder, in characters
    static constexpr int MAX_DEPTH = 512;                   // deepest nesting of tables and lists read or written

    // Text of the value, or nothing when it cannot be written (nesting deeper
    // than MAX_DEPTH). Non-finite floats have no JSON form and are written as null.
    static std::optional<std::string> JsonEncode(const JsonValue& value);
    static std::optional<std::string> JsonEncode(const JsonTable& table);

    // Value read from the text. success is cleared on malformed text (including
    // an empty text and anything but whitespace after the value); the value then
    // holds what was read up to the fault.
    static JsonValue JsonDecode(std::string_view text, bool& success);
    static JsonValue JsonDecode(std::string_view text);
    // A null pointer gives an absent value with success true.
    static JsonValue JsonDecode(const char* text, bool& success);
    // The bytes are taken as ASCII text: a byte above 127 reads as '?'.
    static JsonValue JsonDecode(std::span<const std::uint8_t> bytes, bool& success);
};

}  // namespace TBCore::Utils
