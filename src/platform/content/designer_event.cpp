/*
 * Reads, copies and fires events whose calls are described in content by target, method name and
 * optional argument. Read stores each call and looks up its target, at once or, for "#" targets,
 * when the deferred reads run. Invoke finds the method again by name through FindBound each time,
 * then runs the listeners added by code. Copying carries over the content calls only and points
 * them at the remapped targets.
 */
#include "platform/content/designer_event.h"

#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {

// The component of target that has the method (of typeName when given), and the method.
std::pair<Object*, const MethodInfo*> FindBound(Object* target, const std::string& typeName, const std::string& method) {
    // A type name that is not registered ends the search at once; it does not fall back to some
    // other component with a method of that name.
    const TypeInfo* wanted = typeName.empty() ? nullptr : TypeRegistry::Get().Find(typeName);
    if (!typeName.empty() && !wanted) return {nullptr, nullptr};
    auto tryOne = [&](Object* o) -> std::pair<Object*, const MethodInfo*> {
        const TypeInfo* info = TypeRegistry::Get().FindFor(*o);
        if (!info || (wanted && !info->IsA(wanted))) return {nullptr, nullptr};
        // With a type name given, the search for the method starts at that type, even when the
        // object is of a type derived from it.
        const MethodInfo* m = (wanted ? wanted : info)->FindMethod(method);
        return m ? std::make_pair(o, m) : std::make_pair(nullptr, nullptr);
    };
    if (auto* so = dynamic_cast<SceneObject*>(target)) {
        // The first component in order that has the method wins, which matters when only "Method"
        // is given without a type.
        for (const auto& c : so->components())
            if (auto found = tryOne(c.get()); found.second) return found;
        return {nullptr, nullptr};
    }
    if (auto found = tryOne(target); found.second) return found;
    // gameObject() gives a SceneObject, which is handled by the branch above, so this goes only
    // one level deeper.
    if (auto* c = dynamic_cast<Component*>(target))  // the named type may be another component of the object
        return FindBound(c->gameObject(), typeName, method);
    return {nullptr, nullptr};
}

// Cuts at the last dot: "A.B.Run" gives type "A.B" and method "Run". A text without a dot gives an
// empty type, which FindBound takes as any type.
void SplitMethod(const std::string& text, std::string& type, std::string& method) {
    size_t dot = text.rfind('.');
    if (dot == std::string::npos) {
        type.clear();
        method = text;
    } else {
        type = text.substr(0, dot);
        method = text.substr(dot + 1);
    }
}

}  // namespace

bool InvokeBoundMethod(Object* target, const std::string& typeName, const std::string& method, const MethodArg& arg) {
    if (!target) return false;
    auto [owner, m] = FindBound(target, typeName, method);
    if (!m) return false;
    m->invoke(owner, arg);
    return true;
}

void DesignerEvent::Invoke() const {
    std::vector<Call> calls = m_calls;  // a call may change this event
    for (const auto& c : calls) {
        Object* target = c.target.get();
        if (!target) continue;  // its target is gone
        if (!InvokeBoundMethod(target, c.typeName, c.method, c.arg))
            Log::Warning("Event: no method {}.{} on \"{}\"", c.typeName, c.method, target->name());
    }
    // Copied after the content calls have run, so a listener added by one of them is still called
    // this time. One added or removed by another listener takes effect from the next Invoke.
    auto listeners = m_listeners;
    for (const auto& [id, f] : listeners)
        if (f) f();
}

int DesignerEvent::AddListener(std::function<void()> listener) {
    // Ids count up from 1 within this event and are not used again after a removal, so an old id
    // cannot remove a newer listener.
    int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void DesignerEvent::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void FieldCodec<DesignerEvent>::Read(const nlohmann::json& v, DesignerEvent& out, LoadContext& ctx) {
    if (!v.is_array()) {
        ctx.Error(std::string("expected an array of calls, found ") + JsonKindName(v));
        return;
    }
    // Replaces the calls only; listeners added by code stay. A value that is not an array has
    // returned above with the old calls kept.
    out.m_calls.clear();
    out.m_calls.reserve(v.size());
    for (const auto& entry : v) {
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") || !entry["target"].is_string() ||
            !entry["method"].is_string()) {
            ctx.Error("a call needs a \"target\" text and a \"method\" text");
            continue;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "arg") ctx.Error("unknown key \"" + it.key() + "\" in a call");
        DesignerEvent::Call call;
        SplitMethod(entry["method"].get<std::string>(), call.typeName, call.method);
        if (entry.contains("arg")) {
            const auto& a = entry["arg"];
            // The way the number is written decides its type: 3 becomes an int, 3.0 a float.
            if (a.is_boolean()) call.arg = a.get<bool>();
            else if (a.is_number_integer()) call.arg = a.get<int>();
            else if (a.is_number()) call.arg = a.get<float>();
            else if (a.is_string()) call.arg = a.get<std::string>();
            else ctx.Error("a call's \"arg\" must be an int, float, bool or text");
        }
        // Stored before its target is known. If the target or method is not found, the call stays
        // in the list with an empty target and Invoke skips it.
        out.m_calls.push_back(std::move(call));
        size_t index = out.m_calls.size() - 1;
        std::string targetText = entry["target"].get<std::string>();
        std::string object = ctx.object();
        // Holds out by reference and the call by index, so the event must stay at its address
        // until the deferred reads have run. The object's place is kept along because ctx names
        // another object by then.
        auto resolve = [&out, index, targetText, object, &ctx] {
            ctx.setObject(object);
            Object* target = ctx.Resolve(targetText);
            if (!target) return;
            auto& call = out.m_calls[index];
            if (!FindBound(target, call.typeName, call.method).second) {
                ctx.Error("no bindable method \"" + (call.typeName.empty() ? "" : call.typeName + ".") + call.method + "\" on \"" + targetText + "\"");
                return;
            }
            call.target = target;
        };
        // A "#" target may stand further down the same file, so it has to wait; other references
        // are resolved right away.
        if (targetText.rfind('#', 0) == 0) ctx.Defer(resolve);
        else resolve();
    }
}

void FieldCodec<DesignerEvent>::Copy(const DesignerEvent& s, DesignerEvent& d, CopyContext& ctx) {
    d.m_calls = s.m_calls;
    // Without this the copy's calls would still go to the original's targets.
    for (auto& c : d.m_calls) c.target = ctx.Remap(c.target.get());
}

}  // namespace engine
