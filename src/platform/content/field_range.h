#pragma once
// FieldRange: the values a serialised number may take, given beside the field in its type's Reflect
// table and checked by the loader (and so by --check-content). A value outside it is one problem line
// and the field keeps its default. Vectors and arrays are checked element by element.
//
//   t.Field("numItemsToSpawn", &LevelSettingsSO::numItemsToSpawn, engine::FieldRange::Count())
#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct FieldRange {
    static constexpr double kMaxCount = 1000;      // objects of one kind a level may make: what a phone still runs smoothly
    static constexpr double kWorldExtent = 10000;  // metres (or canvas pixels) from the origin that content may place or size
    static constexpr double kMaxSeconds = 3600;    // the longest time or interval content may give

    double min = 0, max = 0;
    bool minExclusive = false;  // min itself is not allowed (a positive time)

    static FieldRange Between(double min, double max) { return {min, max, false}; }
    static FieldRange Above(double min, double max) { return {min, max, true}; }  // min < v <= max
    static FieldRange Count() { return Between(1, kMaxCount); }                   // how many of something: at least one
    static FieldRange Amount() { return Between(0, kMaxCount); }                  // a count that may be zero
    static FieldRange Interval() { return Above(0, kMaxSeconds); }                // seconds between repeats: positive
    static FieldRange Duration() { return Between(0, kMaxSeconds); }              // seconds, may be zero
    static FieldRange Size() { return Between(0, kWorldExtent); }                 // extents and radii
    static FieldRange Place() { return Between(-kWorldExtent, kWorldExtent); }    // positions and offsets
    static FieldRange Fraction() { return Between(0, 1); }                        // 0..1
    static FieldRange Speed() { return Between(-kWorldExtent, kWorldExtent); }    // units per second, either way (and other signed factors)
    static FieldRange Rate() { return Between(0, kWorldExtent); }                 // change per second, never negative

    bool Contains(double v) const { return (minExclusive ? v > min : v >= min) && v <= max; }
    std::string Describe() const;  // "1 to 1000", "above 0, at most 3600"
};

// Finds the first element of value outside range (value itself for a scalar) and writes it to bad;
// false when all are inside.
template <class T>
bool FindOutOfRange(const T& value, const FieldRange& range, std::string& bad) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (range.Contains(static_cast<double>(value))) return false;
        bad = fmt::format("{}", value);  // in the field's own type: a float shows as the float it became
        return true;
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        for (int i = 0; i < T::length(); ++i)
            if (FindOutOfRange(value[i], range, bad)) return true;
        return false;
    } else {
        static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "a range applies to numbers, vectors and arrays of them");
        for (const auto& e : value)
            if (FindOutOfRange(e, range, bad)) return true;
        return false;
    }
}

}  // namespace engine
