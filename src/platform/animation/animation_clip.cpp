/*
 * Holds a clip's curves and timed events, and answers what value a curve has at a time and which
 * events a stretch of playback passes. Edits and loading both end in Refresh, which raises the
 * revision, derives the length and sorts the events; Sample relies on that revision to notice
 * stale values, and CollectEvents relies on the order. Curves get their binding target from
 * AnimationBindings when they are added or loaded.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"

namespace engine {

ENGINE_REGISTER_TYPE(ClipCurve, "ClipCurve");
ENGINE_REGISTER_TYPE(AnimationClip, "AnimationClip");

void ClipCurve::Reflect(TypeBuilder<ClipCurve>& t) {
    t.Field("path", &ClipCurve::path).Field("property", &ClipCurve::property).Field("curve", &ClipCurve::curve);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
    t.Field("name", &AnimationClip::m_clipName)
        .Field("length", &AnimationClip::m_length, FieldRange::Duration())
        .Field("loop", &AnimationClip::m_loop)
        .Field("curves", &AnimationClip::m_curves)
        .Field("events", &AnimationClip::m_events);
}

namespace {
constexpr double kTimeEpsilon = 1e-6;  // clip seconds: events this close to a window's edge count as on it
// Bounds the work of one step when a short looping clip is moved by a very long time.
constexpr long long kMaxPassesPerStep = 64;
}  // namespace

// A negative m_length means none was given, so zero remains a valid explicit length.
float AnimationClip::length() const { return m_length >= 0.0f ? m_length : m_derivedLength; }

void AnimationClip::setLength(float seconds) {
    m_length = seconds;
    Refresh();
}

bool AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    ClipCurve c{std::move(path), std::move(property), std::move(curve), {}};
    if (!AnimationBindings::Parse(c.property, c.target)) {
        Log::Error("AnimationClip \"{}\": unknown animated property \"{}\"", name(), c.property);
        return false;
    }
    // A second curve on the same property of the same object replaces the first.
    auto same = std::find_if(m_curves.begin(), m_curves.end(), [&](const ClipCurve& o) { return o.path == c.path && o.property == c.property; });
    if (same != m_curves.end()) *same = std::move(c);
    else m_curves.push_back(std::move(c));
    Refresh();
    return true;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    m_events.push_back(std::move(event));
    Refresh();
}

// Reflection fills in just the path, property and curve, so each curve's target is resolved here;
// curves that can't be bound are dropped.
void AnimationClip::OnLoaded() {
    if (!m_clipName.empty()) setName(m_clipName);
    std::string where = assetPath().empty() ? name() : assetPath();
    std::vector<ClipCurve> kept;
    for (auto& c : m_curves) {
        if (!AnimationBindings::Parse(c.property, c.target)) {
            Log::Error("AnimationClip \"{}\": curve on \"{}\": unknown animated property \"{}\"", where, c.path, c.property);
            continue;
        }
        if (c.curve.length() == 0) continue;  // its content was refused (and reported) as it was read
        kept.push_back(std::move(c));
    }
    m_curves = std::move(kept);
    std::erase_if(m_events, [](const AnimationEvent& e) { return e.method.empty(); });  // refused as read
    // The event check below calls length(), which may be the derived one and must be current by
    // then.
    Refresh();
    for (auto& e : m_events) {
        if (e.time < 0.0f || e.time > length()) {
            Log::Error("AnimationClip \"{}\": event {} at {} s lies outside the clip (0 to {} s); moved to the nearest end", where, e.label(), e.time, length());
            e.time = std::clamp(e.time, 0.0f, length());
        }
    }
    // Moving events to an end can change their order and the derived length, so both are worked
    // out again.
    Refresh();
}

void AnimationClip::Refresh() {
    ++m_revision;
    float end = 0.0f;
    for (const auto& c : m_curves) end = std::max(end, c.curve.endTime());
    for (const auto& e : m_events) end = std::max(end, e.time);
    m_derivedLength = end;
    std::stable_sort(m_events.begin(), m_events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// The first call for a new time evaluates all curves and later calls at that time read the stored
// values. The index is not checked and must be below curves().size().
float AnimationClip::Sample(int index, float time) const {
    // Times are compared bit by bit, so even a NaN time matches itself and does not force a new
    // evaluation on every call.
    if (m_sampledRevision != m_revision || std::memcmp(&time, &m_sampledTime, sizeof time) != 0 || m_sampled.size() != m_curves.size()) {
        m_sampled.resize(m_curves.size());
        for (size_t i = 0; i < m_curves.size(); ++i) m_sampled[i] = m_curves[i].curve.Evaluate(time);
        m_sampledTime = time;
        m_sampledRevision = m_revision;
    }
    return m_sampled[index];
}

// The pointers put in out refer to elements of m_events, so they hold only until the events are
// next edited or sorted.
void AnimationClip::CollectEvents(double from, double to, bool includeStart, bool loop, std::vector<const AnimationEvent*>& out) const {
    if (m_events.empty()) return;
    const double len = length();
    if (len <= 0.0) {  // a zero-length clip passes all its events once, as it starts
        if (includeStart)
            for (const auto& e : m_events) out.push_back(&e);
        return;
    }
    const bool forward = to >= from;
    // The window leaves out its start and includes its end, so steps that share an edge count an
    // event once: one at 0.5 s belongs to the step 0.4 to 0.5, not to 0.5 to 0.6.
    auto inWindow = [&](double t) {
        if (forward) return (t > from + kTimeEpsilon || (includeStart && t >= from - kTimeEpsilon)) && t <= to + kTimeEpsilon;
        return (t < from - kTimeEpsilon || (includeStart && t <= from + kTimeEpsilon)) && t >= to - kTimeEpsilon;
    };
    auto visitPass = [&](long long pass) {
        const double base = static_cast<double>(pass) * len;
        if (forward) {
            for (const auto& e : m_events)
                if (inWindow(base + e.time)) out.push_back(&e);
        } else {
            // Moving backwards meets the latest event first, hence the reverse walk.
            for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
                if (inWindow(base + it->time)) out.push_back(&*it);
        }
    };
    if (!loop) {
        visitPass(0);
        return;
    }
    // Pass k covers clip seconds [k * len, (k + 1) * len]; the pass holding `from` starts there, so
    // the end event of the pass before is not counted again.
    if (forward) {
        long long first = static_cast<long long>(std::floor(from / len));
        // In a 2 s clip, moving from 1.8 to 2.6 visits passes 0 and 1; an event at 0.5 s is found
        // once, at 2 + 0.5 = 2.5.
        long long last = static_cast<long long>(std::floor((to + kTimeEpsilon) / len));
        // On an overlong step the oldest passes are skipped and the most recent ones kept.
        first = std::max(first, last - kMaxPassesPerStep);
        for (long long k = first; k <= last; ++k) visitPass(k);
    } else {
        long long first = static_cast<long long>(std::floor(from / len));
        long long last = static_cast<long long>(std::floor((to - kTimeEpsilon) / len));
        last = std::max(last, first - kMaxPassesPerStep);
        for (long long k = first; k >= last; --k) visitPass(k);
    }
}

}  // namespace engine
