/*
 * Turns a curve's property text into a target that can be driven. Parse tries the fixed table of
 * built-in channels first, then the setters registered under a type and property key. A component
 * target points into that shared table, so a property has to be registered before it is parsed.
 */
#include "platform/animation/animation_bindings.h"

#include <map>

namespace engine {
namespace {

// Built on first use, so static initialisers in other .cpp files can register whatever order they
// run in.
std::map<std::string, AnimationBindings::FloatSetter, std::less<>>& Table() {
    static std::map<std::string, AnimationBindings::FloatSetter, std::less<>> table;  // node-based: setters never move
    return table;
}

// The separator keeps pairs apart: "Ab" with "c" gives "Ab|c", "A" with "bc" gives "A|bc".
std::string Key(std::string_view type, std::string_view property) {
    std::string key(type);
    key += '|';
    key += property;
    return key;
}

struct BuiltIn {
    const char* name;
    AnimationBindings::Channel channel;
};

const BuiltIn kBuiltIns[] = {
    {"Transform.localPosition.x", AnimationBindings::Channel::PositionX},
    {"Transform.localPosition.y", AnimationBindings::Channel::PositionY},
    {"Transform.localPosition.z", AnimationBindings::Channel::PositionZ},
    {"Transform.localEulerAngles.x", AnimationBindings::Channel::EulerX},
    {"Transform.localEulerAngles.y", AnimationBindings::Channel::EulerY},
    {"Transform.localEulerAngles.z", AnimationBindings::Channel::EulerZ},
    {"Transform.localRotation.x", AnimationBindings::Channel::EulerX},
    {"Transform.localRotation.y", AnimationBindings::Channel::EulerY},
    {"Transform.localRotation.z", AnimationBindings::Channel::EulerZ},
    {"Transform.localScale.x", AnimationBindings::Channel::ScaleX},
    {"Transform.localScale.y", AnimationBindings::Channel::ScaleY},
    {"Transform.localScale.z", AnimationBindings::Channel::ScaleZ},
    {"GameObject.active", AnimationBindings::Channel::Active},
};

}  // namespace

bool AnimationBindings::RegisterFloat(std::string componentType, std::string property, FloatSetter setter) {
    // Replacing assigns into the existing entry, so targets parsed earlier point at the new
    // setter.
    Table()[Key(componentType, property)] = std::move(setter);
    return true;
}

const AnimationBindings::FloatSetter* AnimationBindings::FindFloat(std::string_view componentType, std::string_view property) {
    auto it = Table().find(Key(componentType, property));
    // An empty function counts as not registered; calling one would throw.
    return it == Table().end() || !it->second ? nullptr : &it->second;
}

bool AnimationBindings::Parse(std::string_view property, Target& out) {
    out = Target{};
    for (const BuiltIn& b : kBuiltIns)
        if (property == b.name) {
            out.channel = b.channel;
            out.componentType = property.substr(0, property.find('.'));
            return true;
        }
    // Splits at the first dot: "Image.color.a" looks up type "Image" with property "color.a".
    size_t dot = property.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == property.size()) return false;
    std::string_view type = property.substr(0, dot);
    // These two names have built-in channels only, so a float registered under them is not reached
    // from here.
    if (type == "Transform" || type == "GameObject") return false;
    const FloatSetter* setter = FindFloat(type, property.substr(dot + 1));
    if (!setter) return false;
    out.channel = Channel::ComponentFloat;
    out.componentType = std::string(type);
    out.setter = setter;
    return true;
}

}  // namespace engine
