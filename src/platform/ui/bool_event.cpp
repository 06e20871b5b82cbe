/*
 * Passes a bool to the calls bound in content, then to the listeners added in code. Both rounds
 * run on copies, so a handler may change the event while it is being invoked.
 */
#include "platform/ui/bool_event.h"

#include <algorithm>
#include <variant>

#include "platform/runtime/log.h"

namespace engine {

void BoolEvent::Invoke(bool value) const {
    std::vector<DesignerEvent::Call> calls = m_calls.calls();  // a call may change this event
    for (const auto& c : calls) {
        Object* target = c.target.get();
        if (!target) continue;
        // monostate marks a call without its own argument.
        MethodArg arg = std::holds_alternative<std::monostate>(c.arg) ? MethodArg(value) : c.arg;
        if (!InvokeBoundMethod(target, c.typeName, c.method, arg))
            Log::Warning("Event: no method {}.{} on \"{}\"", c.typeName, c.method, target->name());
    }
    // A listener removed during this round is still called; one added waits for the next Invoke.
    auto listeners = m_listeners;
    for (const auto& [id, f] : listeners)
        if (f) f(value);
}

// Ids count upward and are not reused after removal.
int BoolEvent::AddListener(std::function<void(bool)> listener) {
    int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

// An unknown id changes nothing.
void BoolEvent::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
