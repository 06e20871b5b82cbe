#pragma once
// The optional argument of a designer-bound call or an animation event.
#include <string>
#include <variant>

namespace engine {

using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace engine
