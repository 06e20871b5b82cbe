#pragma once
// BoolEvent: a designer-bound event that carries a bool (a Toggle's new state).
// Content calls without an "arg" receive the value; calls with one keep their own.
//   "onValueChanged": [ { "target": "#panel", "method": "Panel.SetVisible" } ]
#include <functional>
#include <utility>
#include <vector>

#include "platform/content/designer_event.h"

namespace engine {

class BoolEvent {
public:
    void Invoke(bool value) const;                         // content calls, then listeners, in order
    int AddListener(std::function<void(bool)> listener);   // returns an id for RemoveListener
    void RemoveListener(int id);
    void RemoveAllListeners() { m_listeners.clear(); }
    int GetPersistentEventCount() const { return m_calls.GetPersistentEventCount(); }

private:
    friend struct FieldCodec<BoolEvent>;
    DesignerEvent m_calls;  // content part only
    std::vector<std::pair<int, std::function<void(bool)>>> m_listeners;
    int m_nextId = 1;
};

template <>
struct FieldCodec<BoolEvent> {
    static void Read(const nlohmann::json& v, BoolEvent& out, LoadContext& ctx) { FieldCodec<DesignerEvent>::Read(v, out.m_calls, ctx); }
    static void Copy(const BoolEvent& s, BoolEvent& d, CopyContext& ctx) { FieldCodec<DesignerEvent>::Copy(s.m_calls, d.m_calls, ctx); }
};

}  // namespace engine
