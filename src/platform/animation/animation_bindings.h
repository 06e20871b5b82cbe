#pragma once
// AnimationBindings: the properties a clip's curves may name, "Component.property".
// Built in: Transform.localPosition.x/y/z, Transform.localEulerAngles.x/y/z (alias
// Transform.localRotation.x/y/z: Euler degrees), Transform.localScale.x/y/z, GameObject.active
// (value > 0.5 = active). Other components register their float properties from their own .cpp:
//   static const bool s_fill = engine::AnimationBindings::RegisterFloat("Image", "fillAmount",
//       [](engine::Component* c, float v) { static_cast<Image*>(c)->setFillAmount(v); });
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class AnimationBindings {
public:
    using FloatSetter = std::function<void(Component*, float)>;

    enum class Channel { None, PositionX, PositionY, PositionZ, EulerX, EulerY, EulerZ, ScaleX, ScaleY, ScaleZ, Active, ComponentFloat };

    struct Target {                       // what one curve drives
        Channel channel = Channel::None;
        std::string componentType;        // ComponentFloat: registered type name ("Image")
        const FloatSetter* setter = nullptr;
    };

    static bool RegisterFloat(std::string componentType, std::string property, FloatSetter setter);  // true (for static initialisers); replaces an earlier one
    static const FloatSetter* FindFloat(std::string_view componentType, std::string_view property);  // null when not registered
    static bool Parse(std::string_view property, Target& out);  // "Image.color.a" -> target; false when unknown
};

}  // namespace engine
