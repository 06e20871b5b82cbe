#pragma once
// Composite text formats: "{0}", "Level {0}", "{0} / {1}", "{0:n0}", "{0:00}",
// "{0,5}" (right-aligned in 5), "{{" and "}}" for literal braces.
// Number formats: "n"/"N" + decimals (thousands separators ','; default 2),
// "f"/"F" + decimals (default 2), "d"/"D" + minimum digits (integers only),
// "g"/"G" (shortest text), and patterns of 0 # , . such as "00", "#,##0", "0.0#".
// Rounding is half away from zero; a result that rounds to zero has no sign.
// An item that cannot be formatted (bad index, unknown format) is copied as written.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class NumberFormat {
public:
    // One argument: an integer, a float, a double or a text.
    class Arg {
    public:
        template <std::signed_integral T> Arg(T v) : m_value(static_cast<std::int64_t>(v)) {}
        template <std::unsigned_integral T> Arg(T v) : m_value(static_cast<std::int64_t>(v)) {}  // values above INT64_MAX wrap
        Arg(bool v) : m_value(std::string(v ? "True" : "False")) {}
        Arg(float v) : m_value(v) {}
        Arg(double v) : m_value(v) {}
        Arg(const char* v) : m_value(std::string(v ? v : "")) {}
        Arg(std::string_view v) : m_value(std::string(v)) {}
        Arg(const std::string& v) : m_value(v) {}
        const std::variant<std::int64_t, float, double, std::string>& value() const { return m_value; }

    private:
        std::variant<std::int64_t, float, double, std::string> m_value;
    };

    template <class... A> static std::string Format(std::string_view format, const A&... args) { return FormatArgs(format, {Arg(args)...}); }  // "Score {0:n0}" with 12345 -> "Score 12,345"
    static std::string FormatArgs(std::string_view format, std::initializer_list<Arg> args);  // same, arguments as a list; a bare pattern ("00", "#,##0") formats the first argument
    static std::string ToString(const Arg& value, std::string_view numberFormat = "");     // one value with one number format ("n0", "00"); unknown format: the value's plain text
};

}  // namespace engine
