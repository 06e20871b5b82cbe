/*
 * Holds the states an animator plays and resolves the names between them to indices. Link does
 * that work after loading and after each change made in code, so lookups during play compare
 * integer hashes and follow nextIndex without touching strings. Problems are logged only on the
 * loading path.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"

namespace engine {

ENGINE_REGISTER_TYPE(AnimatorState, "AnimatorState");
ENGINE_REGISTER_TYPE(AnimatorController, "AnimatorController");

void FieldCodec<StateLoop>::Read(const nlohmann::json& v, StateLoop& out, LoadContext& ctx) {
    // Null means the clip's own flag decides. Another kind of value is reported and leaves `out`
    // as it was.
    if (v.is_boolean()) out = v.get<bool>() ? StateLoop::Loop : StateLoop::Once;
    else if (v.is_null()) out = StateLoop::FromClip;
    else ctx.Error(std::string("expected true or false, found ") + JsonKindName(v));
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed, FieldRange::Speed())
        .Field("loop", &AnimatorState::loop)
        .Field("next", &AnimatorState::next);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("states", &AnimatorController::m_states).Field("defaultState", &AnimatorController::m_defaultState);
}

// Callers pass -1 for "no state" and rely on the null. The pointer leads into m_states, so an
// AddState that reallocates the vector invalidates it.
const AnimatorState* AnimatorController::state(int index) const {
    return index >= 0 && index < static_cast<int>(m_states.size()) ? &m_states[index] : nullptr;
}

int AnimatorController::FindState(int nameHash) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const { return m_defaultIndex; }

std::vector<AnimationClip*> AnimatorController::animationClips() const {
    std::vector<AnimationClip*> clips;
    for (const auto& s : m_states)
        if (AnimationClip* c = s.clip.get(); c && std::find(clips.begin(), clips.end(), c) == clips.end()) clips.push_back(c);
    return clips;
}

int AnimatorController::AddState(AnimatorState state) {
    m_states.push_back(std::move(state));
    // Links all states again, because the new one may be the `next` of an earlier one. It stays
    // silent since code may name a state before adding it.
    Link(false);
    return static_cast<int>(m_states.size()) - 1;
}

void AnimatorController::setDefaultState(std::string name) {
    m_defaultState = std::move(name);
    Link(false);
}

void AnimatorController::OnLoaded() { Link(true); }

void AnimatorController::Link(bool report) {
    std::string where = assetPath().empty() ? name() : assetPath();
    // Every hash must be set before the next loop, as FindState compares hashes and `next` may
    // name a later state. With duplicate names FindState returns the lowest index.
    for (size_t i = 0; i < m_states.size(); ++i) {
        AnimatorState& s = m_states[i];
        s.nameHash = Animator::StringToHash(s.name);
        if (report && s.name.empty()) Log::Error("AnimatorController \"{}\": state {} has no name", where, i);
        if (report)
            for (size_t j = 0; j < i; ++j)
                if (m_states[j].name == s.name) Log::Error("AnimatorController \"{}\": two states are named \"{}\"; the first is used", where, s.name);
    }
    for (auto& s : m_states) {
        s.nextIndex = s.next.empty() ? -1 : FindState(Animator::StringToHash(s.next));
        if (report && !s.next.empty() && s.nextIndex < 0)
            Log::Error("AnimatorController \"{}\": state \"{}\" goes on to \"{}\", which is not a state", where, s.name, s.next);
    }
    // The first state is the fallback: it stays the default when no name is given or the name is
    // unknown. -1 remains only without states.
    m_defaultIndex = m_states.empty() ? -1 : 0;
    if (!m_defaultState.empty()) {
        int found = FindState(Animator::StringToHash(m_defaultState));
        if (found >= 0) m_defaultIndex = found;
        else if (report) Log::Error("AnimatorController \"{}\": default state \"{}\" is not a state", where, m_defaultState);
    } else if (report && m_states.empty()) {
        Log::Error("AnimatorController \"{}\": no states", where);
    }
}

}  // namespace engine
