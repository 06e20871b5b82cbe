/*
 * Puts a range into words, so that an excluded minimum reads differently from an allowed one.
 */
#include "platform/content/field_range.h"

#include <fmt/format.h>

namespace engine {

std::string FieldRange::Describe() const {
    auto text = [](double v) { return fmt::format("{}", v); };
    if (minExclusive) return "above " + text(min) + ", at most " + text(max);
    return text(min) + " to " + text(max);
}

}  // namespace engine
