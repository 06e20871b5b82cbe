/*
 * Collects the problems met while one content file loads and turns reference texts into objects;
 * it also holds the original-to-copy map used when object trees are copied. The current object and
 * field, once set, prefix each message. Work that needs the ids of the whole file waits in Defer
 * until RunDeferred, so a reference may point forward.
 */
#include "platform/content/load_context.h"

#include <algorithm>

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

// Compares the text alone, not the object or field: the same message from a second object is
// neither logged nor counted.
void LoadContext::ErrorOnce(std::string_view message) {
    for (const auto& m : m_once)
        if (m == message) return;
    m_once.emplace_back(message);
    Error(message);
}

void LoadContext::RegisterId(const std::string& id, Object* target) {
    // A duplicate counts as an error, yet the later target takes the id.
    if (m_ids.count(id)) Error("id \"" + id + "\" is used twice");
    m_ids[id] = target;
}

Object* LoadContext::FindId(std::string_view id) const {
    auto it = m_ids.find(std::string(id));
    return it == m_ids.end() ? nullptr : it->second;
}

void LoadContext::Defer(std::function<void()> fixup) { m_deferred.push_back(std::move(fixup)); }

void LoadContext::RunDeferred() {
    // Taking the list out first lets a fixup call Defer without disturbing this loop; what it adds
    // waits for the next RunDeferred.
    std::vector<std::function<void()>> work;
    work.swap(m_deferred);
    for (auto& f : work) f();
    m_object.clear();
    m_field.clear();
}

Object* LoadContext::Resolve(const std::string& text) {
    // rfind with position 0 looks only at the start of the text, so this is a prefix test: "#door"
    // looks up "door".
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

void CopyContext::Map(const Object* original, Object* copy) {
    m_entries.push_back({original, copy, m_entries.size()});
    m_sorted = false;
}

// Entries sort by original and then by order, so the one just before the upper bound is the
// newest: an original mapped with order 0 and again with order 1 gives the second copy. std::less
// is used because plain < on unrelated pointers promises no consistent order.
Object* CopyContext::Remap(Object* original) const {
    if (!m_sorted) {
        std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.original != b.original ? std::less<const Object*>()(a.original, b.original) : a.order < b.order;
        });
        m_sorted = true;
    }
    // The last entry of that original: the latest mapping.
    auto it = std::upper_bound(m_entries.begin(), m_entries.end(), static_cast<const Object*>(original),
                               [](const Object* key, const Entry& e) { return std::less<const Object*>()(key, e.original); });
    if (it == m_entries.begin() || (it - 1)->original != original) return original;
    return (it - 1)->copy;
}

}  // namespace engine
