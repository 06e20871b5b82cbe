/*
 * Collects the problems of one content file, each prefixed with the file, object and field being
 * read, and turns reference texts into object pointers. A "#id" finds only ids already registered,
 * so work that needs a later object goes through Defer and waits for RunDeferred. The other two
 * reference forms go to Resources, which may load further files.
 */
#include "platform/content/load_context.h"

#include "platform/content/resources.h"
#include "platform/runtime/log.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string where = m_file;
    if (!m_object.empty()) where += ": object \"" + m_object + "\"";
    if (!m_field.empty()) where += ": field \"" + m_field + "\"";
    return where;
}

void LoadContext::Error(std::string_view message) {
    ++m_errors;
    Log::Error("{}: {}", Where(), message);
}

void LoadContext::Warning(std::string_view message) { Log::Warning("{}: {}", Where(), message); }

// Compares the message alone, not the place: the same text for a second object is neither logged
// nor counted.
void LoadContext::ErrorOnce(std::string_view message) {
    for (const auto& m : m_once)
        if (m == message) return;
    m_once.emplace_back(message);
    Error(message);
}

void LoadContext::RegisterId(const std::string& id, Object* target) {
    // A repeated id is a counted problem, and the later target replaces the earlier one.
    if (m_ids.count(id)) Error("id \"" + id + "\" is used twice");
    m_ids[id] = target;
}

Object* LoadContext::FindId(std::string_view id) const {
    auto it = m_ids.find(std::string(id));
    return it == m_ids.end() ? nullptr : it->second;
}

void LoadContext::Defer(std::function<void()> fixup) { m_deferred.push_back(std::move(fixup)); }

void LoadContext::RunDeferred() {
    // The list is swapped out first because a fixup may call Defer, which would otherwise grow the
    // vector being walked; such additions wait for the next RunDeferred.
    std::vector<std::function<void()>> work;
    work.swap(m_deferred);
    for (auto& f : work) f();
    m_object.clear();
    m_field.clear();
}

Object* LoadContext::Resolve(const std::string& text) {
    if (text.rfind('#', 0) == 0) {
        Object* o = FindId(text.substr(1));
        if (!o) Error("dangling reference \"" + text + "\": no object or component has that id in this file");
        return o;
    }
    if (text.rfind("res:", 0) == 0) {
        std::string problem;
        SceneObject* t = Resources::Load(text.substr(4), &problem);
        if (!t) Error("dangling reference \"" + text + "\": " + (problem.empty() ? "no such template" : problem));
        return t;
    }
    if (text.rfind("asset:", 0) == 0) {
        std::string problem;
        DataAsset* a = Resources::LoadAsset(text.substr(6), &problem);
        if (!a) Error("dangling reference \"" + text + "\": " + (problem.empty() ? "no such data asset" : problem));
        return a;
    }
    Error("malformed reference \"" + text + "\" (expected \"#id\", \"res:Path\" or \"asset:path\")");
    return nullptr;
}

}  // namespace engine
