#pragma once
// AnimatorStateInfo: what an animator's current state is and how far it has played.
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;       // Animator::StringToHash(state name); 0 when there is no state
    int fullPathHash = 0;        // the same hash (one layer, no sub-machines)
    float normalizedTime = 0.0f; // 0 = start, 1 = end of the first pass; keeps growing on loops and past the end
    float length = 0.0f;         // seconds of one pass: clip length / |state speed|
    float speed = 1.0f;          // the state's speed
    bool loop = false;
    bool valid = false;          // false when the animator has no state

    bool IsName(std::string_view name) const;  // this state has that name
};

}  // namespace engine
