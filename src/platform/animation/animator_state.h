#pragma once
// AnimatorState: one state of an AnimatorController.
//   {"name": "OutroPlay", "clip": "asset:anim/OutroPlay", "speed": 1, "loop": false, "next": "OutroIdle"}
// "loop" is optional (the clip's own flag otherwise); "next" is entered when a non-looping clip ends.
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/content/field_codec.h"
#include "platform/scene/ref.h"

namespace engine {

enum class StateLoop { FromClip, Loop, Once };

template <>
struct FieldCodec<StateLoop> {  // true / false
    static void Read(const nlohmann::json& v, StateLoop& out, LoadContext& ctx);
    static void Copy(const StateLoop& s, StateLoop& d, CopyContext&) { d = s; }
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;          // none: an empty state of zero length
    float speed = 1.0f;               // multiplies the animator's speed
    StateLoop loop = StateLoop::FromClip;
    std::string next;                 // state entered when a non-looping clip ends ("" = stay at the end)

    int nameHash = 0;                 // Animator::StringToHash(name), set by the controller
    int nextIndex = -1;               // index of `next` in the controller, set by the controller

    bool loops() const { return loop == StateLoop::FromClip ? (clip && clip->loop()) : loop == StateLoop::Loop; }
    float clipLength() const { return clip ? clip->length() : 0.0f; }

    static void Reflect(TypeBuilder<AnimatorState>& t);
};

}  // namespace engine
