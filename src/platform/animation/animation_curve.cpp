/*
 * Keeps a curve as sorted keys, samples it and reads it from JSON. Sampling depends on ascending
 * times without duplicates; AddKey is where keys are inserted and that rule is kept, so the
 * constructor, the presets and the content reader all build through it. The reader reports
 * problems to the load context: a bad key is skipped, while a form refused outright leaves the
 * output curve as it was.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Keyframe, "Keyframe");
ENGINE_REGISTER_TYPE(AnimationCurve, "AnimationCurve");

void Keyframe::Reflect(TypeBuilder<Keyframe>& t) {
    t.Field("time", &Keyframe::time).Field("value", &Keyframe::value).Field("inTangent", &Keyframe::inTangent).Field("outTangent", &Keyframe::outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // Together with the next test this answers a curve of one key, and for a finite time it leaves
    // a key on each side, so the search below can use both it - 1 and it.
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // First key after time: the segment is [i - 1, i].
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float m0 = a.outTangent, m1 = b.inTangent;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;  // an infinite slope is a step
    // Not zero, since no two keys share a time.
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. With
    // flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
    return h00 * a.value + h10 * span * m0 + h01 * b.value + h11 * span * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, which is both the place to insert and the
    // only place a key of equal time can be.
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != m_keys.end() && it->time == key.time) return -1;
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) m_keys.erase(m_keys.begin() + index);
}

float AnimationCurve::startTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
float AnimationCurve::endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would make the slope divide by zero; the single key keeps v0 and v1 is dropped.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    float slope = (v1 - v0) / (t1 - t0);
    // Inner tangents equal to the slope make the cubic a straight line: (0, 0) to (2, 10) has
    // slope 5 at both ends. The outer tangents can stay 0 because the curve holds its end values
    // there.
    return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    // When t0 equals t1 the second key is dropped as a duplicate, and the remaining one gives the
    // same constant.
    return AnimationCurve({Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}});
}

// ---- content ----

namespace {

bool ReadPair(const nlohmann::json& v, float& a, float& b) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    a = v[0].get<float>();
    b = v[1].get<float>();
    return true;
}

void ReadKeys(const nlohmann::json& keys, AnimationCurve& out, LoadContext& ctx) {
    if (!keys.is_array()) {
        ctx.Error(std::string("curve \"keys\" must be an array, found ") + JsonKindName(keys));
        return;
    }
    // Reported, but the output still becomes an empty curve, which AnimationClip::OnLoaded then
    // leaves out of the clip.
    if (keys.empty()) ctx.Error("curve has no keys");
    std::vector<Keyframe> read;
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        bool ok = k.is_array() && (k.size() == 2 || k.size() == 4);
        if (ok)
            for (const auto& n : k) ok = ok && n.is_number();
        if (!ok) {
            ctx.Error("curve key " + std::to_string(i) + " must be [time, value] or [time, value, inTangent, outTangent]");
            continue;
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        read.push_back(key);
    }
    AnimationCurve curve;
    for (const Keyframe& key : read)
        if (curve.AddKey(key) < 0) ctx.Error(fmt::format("curve has two keys at time {}; the later one is dropped", key.time));
    out = curve;
}

void ReadPreset(const nlohmann::json& v, AnimationCurve& out, LoadContext& ctx) {
    const auto& p = v["preset"];
    // A preset that is not text becomes empty here and ends in the unknown preset error below.
    std::string preset = p.is_string() ? p.get<std::string>() : "";
    // Without "from" and "to" the curve runs from (0, 0) to (1, 1).
    float t0 = 0, v0 = 0, t1 = 1, v1 = 1;
    if (v.contains("from") && !ReadPair(v["from"], t0, v0)) {
        ctx.Error("curve \"from\" must be [time, value]");
        return;
    }
    if (v.contains("to") && !ReadPair(v["to"], t1, v1)) {
        ctx.Error("curve \"to\" must be [time, value]");
        return;
    }
    if (preset == "linear") out = AnimationCurve::Linear(t0, v0, t1, v1);
    else if (preset == "easeInOut") out = AnimationCurve::EaseInOut(t0, v0, t1, v1);
    else ctx.Error("unknown curve preset " + p.dump() + " (expected \"linear\" or \"easeInOut\")");
}

}  // namespace

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& v, AnimationCurve& out, LoadContext& ctx) {
    if (!v.is_object()) {
        ctx.Error(std::string("expected a curve object with \"keys\" or \"preset\", found ") + JsonKindName(v));
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "keys" && it.key() != "preset" && it.key() != "from" && it.key() != "to")
            ctx.Error("unknown key \"" + it.key() + "\" in a curve");
    // Equal means both are present or both are missing; exactly one form is accepted.
    if (v.contains("keys") == v.contains("preset")) {
        ctx.Error("a curve needs either \"keys\" or \"preset\"");
        return;
    }
    if (v.contains("keys")) ReadKeys(v["keys"], out, ctx);
    else ReadPreset(v, out, ctx);
}

}  // namespace engine
