#pragma once
// AnimationEvent: at a time of a clip, call a bindable method on the animator's object.
//   {"time": 0.5, "method": "LevelCompleteTransition.LoadNextLevel", "arg": 3}   (arg optional: int, float, bool or text)
#include <string>

#include "platform/content/field_codec.h"
#include "platform/content/method_arg.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;      // seconds into the clip
    std::string typeName;   // component type holding the method; empty: the first component that has it
    std::string method;
    MethodArg arg;

    std::string label() const { return typeName.empty() ? method : typeName + "." + method; }
};

template <>
struct FieldCodec<AnimationEvent> {
    static void Read(const nlohmann::json& v, AnimationEvent& out, LoadContext& ctx);
    static void Copy(const AnimationEvent& s, AnimationEvent& d, CopyContext&) { d = s; }
};

}  // namespace engine
