/*
 * Turns composite format strings and single values into text. FormatArgs walks the format string
 * and hands the inside of each brace pair to FormatItem, which reads index, alignment and number
 * format and passes the argument to FormatValue. That chooses a Layout from a format letter or
 * through ParsePattern, and LayOutInteger or LayOutReal make the digits that Assemble joins. A
 * part that does not apply returns nullopt up this chain, so FormatArgs can copy the item as
 * written and ToString can fall back to plain text.
 */
#include "platform/text/number_format.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

// The two-digit limit on letter formats in FormatValue gives them the same ceiling.
constexpr int kMaxDecimals = 99;
// Checked after each digit read, so the int cannot overflow and one item cannot ask for unbounded
// padding.
constexpr int kMaxAlignment = 1000;

// How a number is laid out once rounded.
struct Layout {
    int minInteger = 1;  // zero-padded to this many integer digits ("00" -> 2; "#" -> 0)
    // Trailing zeros past this count are dropped by Assemble: with "0.0#", 1.50 becomes "1.5" and
    // 1.00 becomes "1.0".
    int minFraction = 0;
    // Places that a real is rounded to; integers have no fraction to round and do not use it.
    int maxFraction = 0;
    bool grouping = false;  // ',' every three integer digits
};

// Decimal digits of |value| rounded half away from zero to `decimals` places,
// as "123" or "123.45". The binary value is exact, so a tie at the last place
// happens only when value = odd * 2^-(decimals+1); fmt rounds those to even,
// the other cases are rounded exactly by fmt itself.
std::string RoundedDigits(double value, int decimals) {
    value = std::fabs(value);
    bool tie = false;
    if (value != 0.0) {
        int exponent = 0;
        // frexp gives a fraction in [0.5, 1), so scaling it by 2^53 yields the whole mantissa as
        // an exact integer.
        double fraction = std::frexp(value, &exponent);
        auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        // The power of two of the lowest set bit. For 2.5 the exponent is 2 and the mantissa 5 *
        // 2^50, so this is 2 - 53 + 50 = -1, which is a tie at 0 decimals.
        int lowBit = exponent - 53 + std::countr_zero(mantissa);
        tie = lowBit == -(decimals + 1);
    }
    if (!tie) return fmt::format("{:.{}f}", value, decimals);

    // Exact with one more place: the extra digit is the 5 of the tie.
    std::string text = fmt::format("{:.{}f}", value, decimals + 1);
    // Dropping the 5 truncates toward zero, and the loop below then adds one to the last kept
    // digit. With 0 decimals the point is left at the end and must go too: "2.5" becomes "2.", "2"
    // and then "3".
    text.pop_back();
    if (text.back() == '.') text.pop_back();
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        // A 9 turns to 0 and carries into the digit on its left.
        text[i] = '0';
    }
    // Reached only when every digit was a 9, as in 9.5 at 0 decimals: "9" becomes "0" and then
    // "10".
    text.insert(text.begin(), '1');
    return text;
}

// Puts a comma wherever the count of digits still to come is a multiple of three: "12345" has
// three left at index 2 and gives "12,345". It expects bare digits, without sign or fraction.
std::string Group(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Sign, integer digits and fraction digits put together according to layout.
std::string Assemble(bool negative, std::string integer, std::string fraction, const Layout& layout) {
    while (static_cast<int>(fraction.size()) > layout.minFraction && fraction.back() == '0') fraction.pop_back();
    // Leading zeros go first so that minInteger alone decides how many are shown: 0.5 with "#.##"
    // gives ".5", and 0 with "#" gives an empty text.
    size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    // Judged on the rounded digits and before padding, so -0.4 with "0" comes out as "0" and not
    // "-0".
    bool isZero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(integer.size()) < layout.minInteger) integer.insert(0, layout.minInteger - integer.size(), '0');
    std::string out;
    if (negative && !isZero) out += '-';
    // Padding zeros are grouped as well, since they are already in place: 5 with "0,000" gives
    // "0,005".
    out += layout.grouping ? Group(integer) : integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

std::string LayOutInteger(std::int64_t value, const Layout& layout) {
    // Negated as unsigned because the magnitude of INT64_MIN does not fit in a signed 64-bit
    // integer.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return Assemble(value < 0, std::to_string(magnitude), std::string(layout.minFraction, '0'), layout);
}

// The layout has no effect on these values. NaN must be tested first, because value < 0 is false
// for it and it would come out as "Infinity".
std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string LayOutReal(double value, const Layout& layout) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string digits = RoundedDigits(value, layout.maxFraction);
#if defined(__GNUC__) && !defined(__clang__)
    // GCC 12 at -O3 follows RoundedDigits' pop_back into a string it takes for empty and warns of a
    // search of SIZE_MAX bytes; the text there always holds "d.d" or longer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
    size_t dot = digits.find('.');
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    // There is no point when maxFraction is 0; all the digits are then the integer part.
    std::string integer = dot == std::string::npos ? digits : digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    // signbit is also true for -0.0, but Assemble drops the sign of a zero.
    return Assemble(std::signbit(value), integer, fraction, layout);
}

// Shortest text that reads back as the same value; exponent written as "E+20".
template <class T> std::string Shortest(T value) {
    // T stays float for a float argument: 0.1f gives "0.1", while widening it to double first
    // would print the extra digits of its binary value.
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    std::string text = fmt::format("{}", value);
    for (char& c : text)
        if (c == 'e') c = 'E';
    if (text == "-0") text = "0";
    return text;
}

// A pattern made only of 0 # , . ("00", "#,##0", "0.0#"). Nothing when the text is not one.
std::optional<Layout> ParsePattern(std::string_view pattern) {
    if (pattern.empty() || pattern.find_first_not_of("0#,.") != std::string_view::npos) return std::nullopt;
    // Splits at the first point; a second one ends up in the fraction and is refused there.
    size_t dot = pattern.find('.');
    std::string_view integer = pattern.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    if (fraction.find_first_of(",.") != std::string_view::npos) return std::nullopt;
    // At least one digit place is needed, so "," and "." alone are not patterns.
    if (integer.find_first_of("0#") == std::string_view::npos && fraction.empty()) return std::nullopt;
    // A ',' that ends the integer part would scale by 1000: not supported.
    if (!integer.empty() && integer.back() == ',') return std::nullopt;
    Layout layout;
    layout.minInteger = 0;
    for (char c : integer) layout.minInteger += c == '0';
    layout.grouping = integer.find(',') != std::string_view::npos;
    // The last '0' fixes the minimum and the full length the maximum: "0.0#" gives 1 and 2, "0.##"
    // gives 0 and 2.
    size_t lastZero = fraction.find_last_of('0');
    layout.minFraction = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero + 1);
    layout.maxFraction = static_cast<int>(fraction.size());
    if (layout.maxFraction > kMaxDecimals) return std::nullopt;
    return layout;
}

// Formats one argument; nothing when the format does not apply to it.
std::optional<std::string> FormatValue(const NumberFormat::Arg& arg, std::string_view itemFormat) {
    const auto& value = arg.value();
    if (const auto* text = std::get_if<std::string>(&value)) return *text;  // a text ignores number formats
    const auto* integer = std::get_if<std::int64_t>(&value);
    // std::get throws when the variant holds another type, so an integer gets a dummy 0.0 that the
    // branches below do not use.
    double real = integer ? 0.0 : std::holds_alternative<float>(value) ? static_cast<double>(std::get<float>(value)) : std::get<double>(value);

    auto plain = [&]() -> std::string {
        if (integer) return std::to_string(*integer);
        if (const auto* f = std::get_if<float>(&value)) return Shortest(*f);
        return Shortest(real);
    };
    if (itemFormat.empty()) return plain();

    char letter = itemFormat[0];
    std::string_view digits = itemFormat.substr(1);
    bool standard = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (standard) {
        // At most two digits may follow the letter, so stoi below cannot fail or overflow.
        if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        // -1 stands for no precision given, which must differ from an explicit 0: "n" shows two
        // decimals, "n0" none.
        int precision = digits.empty() ? -1 : std::stoi(std::string(digits));
        Layout layout;
        switch (letter) {
            case 'N': case 'n': layout.grouping = true; [[fallthrough]];
            case 'F': case 'f':
                layout.minFraction = layout.maxFraction = precision < 0 ? 2 : precision;
                return integer ? LayOutInteger(*integer, layout) : LayOutReal(real, layout);
            case 'D': case 'd':
                if (!integer) return std::nullopt;
                // At least one digit, so that 0 with "d0" still prints "0".
                layout.minInteger = precision < 0 ? 1 : std::max(precision, 1);
                return LayOutInteger(*integer, layout);
            case 'G': case 'g':
                if (precision >= 0) return std::nullopt;
                return plain();
            default: return std::nullopt;
        }
    }
    std::optional<Layout> layout = ParsePattern(itemFormat);
    if (!layout) return std::nullopt;
    return integer ? LayOutInteger(*integer, *layout) : LayOutReal(real, *layout);
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so that alignment pads by
// characters: a two-byte "é" counts as one.
size_t CodePoints(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// Formats the text of one item between braces ("0", "1:n0", "0,-5:00"); nothing when it is not a valid item.
std::optional<std::string> FormatItem(std::string_view item, const std::vector<const NumberFormat::Arg*>& args) {
    size_t i = 0;
    size_t index = 0;
    if (i >= item.size() || item[i] < '0' || item[i] > '9') return std::nullopt;
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') {
        index = index * 10 + static_cast<size_t>(item[i] - '0');
        // Stops long before the index could overflow on a long run of digits.
        if (index > 1000000) return std::nullopt;
        ++i;
    }
    int alignment = 0;
    if (i < item.size() && item[i] == ',') {
        ++i;
        bool left = i < item.size() && item[i] == '-';
        if (left) ++i;
        size_t start = i;
        while (i < item.size() && item[i] >= '0' && item[i] <= '9') {
            alignment = alignment * 10 + (item[i] - '0');
            if (alignment > kMaxAlignment) return std::nullopt;
            ++i;
        }
        // A comma needs at least one digit after it; "0," and "0,-" are not items.
        if (i == start) return std::nullopt;
        if (left) alignment = -alignment;
    }
    std::string_view itemFormat;
    if (i < item.size()) {
        if (item[i] != ':') return std::nullopt;
        // The rest of the item is the number format. It is empty for "0:", which then acts like
        // "0".
        itemFormat = item.substr(i + 1);
    }
    if (index >= args.size()) return std::nullopt;
    std::optional<std::string> text = FormatValue(*args[index], itemFormat);
    if (!text) return std::nullopt;
    size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    size_t length = CodePoints(*text);
    if (length < width) {
        // A positive alignment pads on the left, a negative one on the right: 42 in "{0,5}" gets
        // three spaces before it. Text longer than the width is not cut.
        if (alignment > 0) text->insert(0, width - length, ' ');
        else text->append(width - length, ' ');
    }
    return text;
}

}  // namespace

std::string NumberFormat::FormatArgs(std::string_view format, std::initializer_list<Arg> args) {
    // Holds pointers into args, used only during this call, so text arguments are not copied
    // again.
    std::vector<const Arg*> list;
    list.reserve(args.size());
    for (const Arg& a : args) list.push_back(&a);

    // Only 0 # , . patterns count here. A bare "n0" is copied as literal text, because it could be
    // ordinary words.
    if (!list.empty() && format.find('{') == std::string_view::npos && ParsePattern(format)) {
        if (auto text = FormatValue(*list[0], format)) return *text;
    }

    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces are tested before single ones, otherwise "{{0}}" would be read as an item
        // instead of giving "{0}".
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
        } else if (c == '{') {
            size_t close = format.find('}', i + 1);
            size_t nextOpen = format.find('{', i + 1);
            // Another '{' before the '}' means this one opens no item: in "{0:{1}" the text "{0:"
            // is kept and {1} is formatted. When no further '{' exists, npos is the largest value
            // and the test is false.
            if (close == std::string_view::npos || nextOpen < close) {
                out += c;  // a lone '{' stays as it is
                ++i;
                continue;
            }
            std::optional<std::string> text = FormatItem(format.substr(i + 1, close - i - 1), list);
            out += text ? *text : std::string(format.substr(i, close - i + 1));
            i = close + 1;
        } else {
            // A lone '}' also lands here and is copied.
            out += c;
            ++i;
        }
    }
    return out;
}

std::string NumberFormat::ToString(const Arg& value, std::string_view numberFormat) {
    if (std::optional<std::string> text = FormatValue(value, numberFormat)) return *text;
    // An empty format gives a result for every kind of argument, so this optional is never empty.
    return *FormatValue(value, "");
}

}  // namespace engine
