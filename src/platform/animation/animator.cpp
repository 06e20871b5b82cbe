#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/animation/detail/animator_playback.h"
#include "platform/content/designer_event.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

namespace engine {

ENGINE_REGISTER_TYPE(Animator, "Animator");

namespace {
const bool s_updateModeNames = [] {
    RegisterEnumNames(typeid(AnimatorUpdateMode), {{"Normal", 0}, {"AnimatePhysics", 1}, {"UnscaledTime", 2}});
    return true;
}();

constexpr int kMaxStatesPerStep = 16;  // bounds chains of `next` states through zero-length clips
constexpr double kTimeEpsilon = 1e-6;

// std::floor and std::round without a call into the maths library, for the clip times an
// animator meets (below 2^52 every double that is not whole rounds through 2^52 exactly, in
// the default rounding to nearest, ties to even); the library's outside that.
constexpr double kTwoTo52 = 4503599627370496.0;
double Floor(double x) {
    if (!(x > 0.0 && x < kTwoTo52)) return std::floor(x);
    double n = (x + kTwoTo52) - kTwoTo52;
    return n > x ? n - 1.0 : n;
}
double Round(double x) {  // halves away from zero, as std::round
    const double a = std::abs(x);
    if (!(a < kTwoTo52)) return std::round(x);
    double n = (a + kTwoTo52) - kTwoTo52;
    if (a - n == 0.5) n += 1.0;
    return std::copysign(n, x);
}

// std::fmod(t, len), len > 0, without its bit-by-bit division in the usual case: a clip length
// (a float) times a whole number of passes below 2^28 is exact in a double, and so is t minus it
// when the number is the right one, since the remainder is representable.
double LoopRemainder(double t, double len) {
    if (t >= 0.0 && t < len) return t;
    if (t > 0.0 && t < len * 268435456.0 && static_cast<double>(static_cast<float>(len)) == len) {
        double passes = Floor(t / len);
        double r = t - passes * len;
        if (r < 0.0) r = t - (passes - 1.0) * len;
        else if (r >= len) r = t - (passes + 1.0) * len;
        if (r >= 0.0 && r < len) return r;
    }
    return std::fmod(t, len);
}
}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::m_controller)
        .Field("speed", &Animator::m_speed, FieldRange::Speed())
        .Field("updateMode", &Animator::m_updateMode)
        .Field("applyRootMotion", &Animator::m_applyRootMotion)
        .Method("Play", &Animator::PlayState);
}

Animator::Animator() : m_play(std::make_unique<AnimatorPlayback>()) {}
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, 32 bits: offset basis 2166136261, prime 16777619.
    std::uint32_t h = 2166136261u;
    // Bytes are taken unsigned, so values from 0x80 up are not sign-extended before the xor. The
    // int result may be negative and is still a valid hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return valid && (Animator::StringToHash(name) == shortNameHash || Animator::StringToHash(name) == fullPathHash);
}

const std::string& Animator::OwnerName() const {
    static const std::string none;
    return gameObject() ? gameObject()->name() : none;
}

// ---- lifecycle ----

void Animator::OnEnable() {
    EnsureState();
    if (AnimationSystem* s = AnimationSystem::Get()) s->Add(this);
}

void Animator::OnDisable() {
    if (AnimationSystem* s = AnimationSystem::Get()) s->Remove(this);
}

void Animator::OnDestroy() {
    if (AnimationSystem* s = AnimationSystem::Get()) s->Remove(this);
}

// ---- states ----

void Animator::setRuntimeAnimatorController(AnimatorController* controller) {
    m_controller = controller;
    m_play->stateOwner = nullptr;
    EnsureState();
}

const AnimatorState* Animator::CurrentState() const {
    const AnimatorController* c = m_controller.get();
    if (!c) return nullptr;
    // A controller given through the field directly has not been entered yet: its default state.
    return c->state(c == m_play->stateOwner ? m_play->stateIndex : c->defaultStateIndex());
}

void Animator::EnsureState() {
    AnimatorController* c = m_controller.get();
    if (c == m_play->stateOwner && (!c || c->state(m_play->stateIndex))) return;
    m_play->stateOwner = c;
    EnterState(c ? c->defaultStateIndex() : -1, 0.0);
}

void Animator::EnterState(int index, double clipTime) {
    m_play->stateIndex = index;
    m_play->time = clipTime;
    m_play->startPending = true;
    m_play->advanced = false;
    m_play->pose.Invalidate();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureState();
    const AnimatorController* c = m_controller.get();
    if (c && c->FindState(StringToHash(stateName)) < 0) {
        Log::Error("Animator on \"{}\": no state \"{}\" in controller \"{}\"", OwnerName(), stateName, c->name());
        return;
    }
    if (!c) {
        Log::Error("Animator on \"{}\": cannot play \"{}\" without a controller", OwnerName(), stateName);
        return;
    }
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Log::Error("Animator on \"{}\": no layer {} (only layer 0)", OwnerName(), layer);
        return;
    }
    EnsureState();
    const AnimatorController* c = m_controller.get();
    if (!c) {
        Log::Error("Animator on \"{}\": cannot play state {} without a controller", OwnerName(), stateNameHash);
        return;
    }
    int index = c->FindState(stateNameHash);
    if (index < 0) {
        Log::Error("Animator on \"{}\": no state with hash {} in controller \"{}\"", OwnerName(), stateNameHash, c->name());
        return;
    }
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (index == m_play->stateIndex) return;  // already playing: it goes on
        normalizedTime = 0.0f;
    }
    if (!std::isfinite(normalizedTime)) {
        Log::Error("Animator on \"{}\": normalized time must be a number", OwnerName());
        return;
    }
    EnterState(index, static_cast<double>(normalizedTime) * c->state(index)->clipLength());
    ++m_play->playCount;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) {
        Log::Error("Animator on \"{}\": no layer {} (only layer 0)", OwnerName(), layer);
        return info;
    }
    const AnimatorState* s = CurrentState();
    if (!s) return info;
    bool entered = m_controller.get() == m_play->stateOwner;
    double len = s->clipLength();
    info.valid = true;
    info.shortNameHash = info.fullPathHash = s->nameHash;
    info.speed = s->speed;
    info.loop = s->loops();
    info.length = s->speed != 0.0f ? static_cast<float>(len / std::abs(s->speed)) : static_cast<float>(len);
    if (!entered) info.normalizedTime = 0.0f;
    else if (len > 0.0) info.normalizedTime = static_cast<float>(m_play->time / len);
    else info.normalizedTime = m_play->advanced ? 1.0f : 0.0f;
    return info;
}

bool Animator::HasState(int stateNameHash) const {
    const AnimatorController* c = m_controller.get();
    return c && c->FindState(stateNameHash) >= 0;
}

// ---- advancing ----

void Animator::Update(float deltaTime) { Step(deltaTime); }

void Animator::Step(float deltaTime) {
    EnsureState();
    const AnimatorState* s = CurrentState();
    if (!s) return;
    std::vector<PassedEvent> passed = std::move(m_passed);
    std::vector<const AnimationClip*> finished = std::move(m_finished);
    passed.clear();
    finished.clear();
    double delta = static_cast<double>(deltaTime) * m_speed;
    if (delta != 0.0) Advance(delta, passed, finished);
    if (passed.empty() && finished.empty()) {  // nothing ended, no event: just the pose
        m_passed = std::move(passed);
        m_finished = std::move(finished);
        if (const AnimatorState* now = CurrentState()) m_play->pose.Apply(gameObject(), now->clip.get(), static_cast<float>(SampleTime(now)));
        return;
    }
    Ref<Animator> self(this);
    // A clip left for its next state during this step still ends on its last pose.
    for (const AnimationClip* clip : finished) {
        m_play->pose.Apply(gameObject(), clip, clip->length());
        if (!self) return;
    }
    s = CurrentState();
    if (s) m_play->pose.Apply(gameObject(), s->clip.get(), static_cast<float>(SampleTime(s)));
    if (self && !passed.empty()) FireEvents(passed);
    if (self) {
        m_passed = std::move(passed);
        m_finished = std::move(finished);
    }
}

void Animator::Advance(double animatorDelta, std::vector<PassedEvent>& passed, std::vector<const AnimationClip*>& finished) {
    std::vector<const AnimationEvent*>& events = m_clipEvents;
    for (int hop = 0; hop < kMaxStatesPerStep; ++hop) {
        const AnimatorState* s = m_controller->state(m_play->stateIndex);
        if (!s) return;
        const AnimationClip* clip = s->clip.get();
        const double len = s->clipLength();
        const bool loop = s->loops();
        const double clipDelta = animatorDelta * s->speed;
        const double from = m_play->time, to = from + clipDelta;
        const bool includeStart = m_play->startPending;
        m_play->startPending = false;
        m_play->advanced = true;
        events.clear();
        bool ends = !loop && s->nextIndex >= 0 && clipDelta >= 0.0 && to >= len - kTimeEpsilon && (clipDelta > 0.0 || len <= 0.0);
        if (!ends) {
            if (clip) clip->CollectEvents(from, to, includeStart, loop, events);
            for (const AnimationEvent* e : events) passed.push_back({clip, e});
            m_play->time = to;
            if (len > 0.0) {  // land exactly on a pass boundary when rounding left it a hair away
                double k = Round(to / len);
                if (std::abs(to - k * len) < kTimeEpsilon) m_play->time = k * len;
            }
            return;
        }
        // The clip ends inside this step: its events up to the end, then the next state with the time left.
        if (clip) clip->CollectEvents(from, std::max(from, len), includeStart, false, events);
        for (const AnimationEvent* e : events) passed.push_back({clip, e});
        if (clip) finished.push_back(clip);
        double used = s->speed != 0.0f ? (len - from) / s->speed : 0.0;
        if (used * animatorDelta < 0.0) used = 0.0;
        if (std::abs(used) > std::abs(animatorDelta)) used = animatorDelta;
        animatorDelta -= used;
        EnterState(s->nextIndex, 0.0);
        if (std::abs(animatorDelta) < 1e-12) return;  // the next state starts at the next advance
    }
}

void Animator::FireEvents(const std::vector<PassedEvent>& passed) {
    Ref<Animator> self(this);
    const unsigned playCount = m_play->playCount;
    SceneObject* o = gameObject();
    const bool wasActive = o->activeInHierarchy();
    for (const PassedEvent& p : passed) {
        // An event may destroy this animator, switch its object off or play another state:
        // the events still waiting belong to what was playing before, so they are dropped.
        if (!self || m_play->playCount != playCount || (wasActive && !o->activeInHierarchy())) return;
        const AnimationEvent& e = *p.event;
        if (InvokeBoundMethod(o, e.typeName, e.method, e.arg)) continue;
        if (!self) return;
        if (std::find(m_play->reportedEvents.begin(), m_play->reportedEvents.end(), &e) != m_play->reportedEvents.end()) continue;
        m_play->reportedEvents.push_back(&e);
        Log::Error("Animator on \"{}\": clip \"{}\" has an event at {} s calling {}, but no component of the object has that bindable method",
                   o->name(), p.clip ? p.clip->name() : "", e.time, e.label());
    }
}

double Animator::SampleTime(const AnimatorState* s) const {
    const AnimationClip* clip = s->clip.get();
    double len = clip ? clip->length() : 0.0;
    if (len <= 0.0) return 0.0;
    if (s->loop == StateLoop::FromClip ? clip->loop() : s->loop == StateLoop::Loop) {
        double t = LoopRemainder(m_play->time, len);
        return t < 0.0 ? t + len : t;
    }
    return std::clamp(m_play->time, 0.0, len);
}

}  // namespace engine
