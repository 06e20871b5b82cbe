#pragma once
// AnimationClip: a data asset of curves on properties and timed events (content/assets/...).
//   {"type": "AnimationClip", "name": "StarEarned", "length": 0.5, "loop": false,
//    "curves": [{"path": "", "property": "Transform.localScale.x", "curve": {...}}],
//    "events": [{"time": 0.5, "method": "UIAnimator.AnimationFinished"}]}
// Without "length" the clip lasts until its last key or event. A clip may have zero length.
#include <string>
#include <vector>

#include "platform/animation/animation_event.h"
#include "platform/animation/clip_curve.h"
#include "platform/scene/data_asset.h"

namespace engine {

class AnimationClip : public DataAsset {
public:
    float length() const;                       // seconds
    void setLength(float seconds);              // negative: until the last key or event
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    const std::vector<ClipCurve>& curves() const { return m_curves; }
    const std::vector<AnimationEvent>& events() const { return m_events; }  // in time order
    unsigned revision() const { return m_revision; }  // changes with every edit (animators bind again)
    // curves()[index].curve.Evaluate(time). The values of all curves at the last time asked are
    // kept: every animator playing the clip in step with others (the cogs of a level) reads them.
    float Sample(int index, float time) const;

    bool SetCurve(std::string path, std::string property, AnimationCurve curve);  // false (one error line) for an unknown property
    void AddEvent(AnimationEvent event);                                         // kept in time order
    void OnLoaded() override;                                                    // checks properties and events

    static void Reflect(TypeBuilder<AnimationClip>& t);

private:
    friend class Animator;
    // Appends the events the clip time passes moving from `from` to `to` (unwrapped clip seconds;
    // a loop passes each event once per pass), in the order they are passed. includeStart: an
    // event exactly at `from` counts too (the state has just started there).
    void CollectEvents(double from, double to, bool includeStart, bool loop, std::vector<const AnimationEvent*>& out) const;
    void Refresh();  // derived length, event order
    std::string m_clipName;
    float m_length = -1.0f;
    float m_derivedLength = 0.0f;
    bool m_loop = false;
    unsigned m_revision = 0;
    std::vector<ClipCurve> m_curves;
    std::vector<AnimationEvent> m_events;
    mutable std::vector<float> m_sampled;  // at m_sampledTime, for m_sampledRevision
    mutable float m_sampledTime = 0.0f;
    mutable unsigned m_sampledRevision = ~0u;
};

}  // namespace engine
