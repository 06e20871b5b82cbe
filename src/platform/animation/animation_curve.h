#pragma once
// AnimationCurve: a float curve over time made of keyframes with tangents.
// Between two keys it is the cubic Hermite spline of their values and slopes; outside the
// keys it holds the first or last value. Content forms:
//   {"keys": [[time, value, inTangent, outTangent], ...]}          (or [time, value]: flat tangents)
//   {"preset": "linear" | "easeInOut", "from": [t0, v0], "to": [t1, v1]}
#include <vector>

#include "platform/animation/keyframe.h"
#include "platform/content/field_codec.h"

namespace engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time; a key at an existing time is dropped

    float Evaluate(float time) const;        // 0 without keys; first/last value outside the keys
    int AddKey(const Keyframe& key);         // index of the new key, -1 when one already has that time
    int AddKey(float time, float value);     // flat tangents
    void RemoveKey(int index);               // out-of-range index: nothing
    void ClearKeys() { m_keys.clear(); }
    int length() const { return static_cast<int>(m_keys.size()); }  // number of keys
    const std::vector<Keyframe>& keys() const { return m_keys; }
    const Keyframe& operator[](int index) const { return m_keys[index]; }
    float startTime() const;                 // time of the first key (0 without keys)
    float endTime() const;                   // time of the last key (0 without keys)

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);     // straight line (one key when t0 == t1)
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // flat tangents at both ends
    static AnimationCurve Constant(float t0, float t1, float value);


private:
    std::vector<Keyframe> m_keys;  // ascending time, no two at the same time
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& v, AnimationCurve& out, LoadContext& ctx);
    static void Copy(const AnimationCurve& s, AnimationCurve& d, CopyContext&) { d = s; }
};

}  // namespace engine
