#pragma once
// Keyframe: one key of an AnimationCurve (time, value and the slopes on either side of it).

namespace engine {

template <class T> class TypeBuilder;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per second)
    float outTangent = 0.0f;  // slope leaving the key

    static void Reflect(TypeBuilder<Keyframe>& t);
};

}  // namespace engine
