#pragma once
// DesignerEvent: a list of calls set up in content (target, bindable method, optional argument)
// plus listeners added by code; Invoke runs them in order.
//   "onClick": [ { "target": "#screen", "method": "LevelCompleteScreen.NextScreen" } ]
#include <functional>
#include <string>
#include <vector>

#include "platform/content/field_codec.h"
#include "platform/content/method_arg.h"
#include "platform/scene/ref.h"

namespace engine {

struct MethodInfo;

class DesignerEvent {
public:
    struct Call {
        Ref<Object> target;             // a component, or an object whose component of the method's type is called
        std::string typeName, method;   // "LevelCompleteScreen", "NextScreen"
        MethodArg arg;
    };

    void Invoke() const;                                  // content calls, then listeners, in order
    int AddListener(std::function<void()> listener);      // returns an id for RemoveListener
    void RemoveListener(int id);
    void RemoveAllListeners() { m_listeners.clear(); }
    void AddCall(Call call) { m_calls.push_back(std::move(call)); }
    const std::vector<Call>& calls() const { return m_calls; }
    int GetPersistentEventCount() const { return static_cast<int>(m_calls.size()); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

private:
    friend struct FieldCodec<DesignerEvent>;
    std::vector<Call> m_calls;
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextId = 1;
};

// Calls a bindable method by name on an object's components ("Type.Method" or "Method"); false when none has it.
bool InvokeBoundMethod(Object* target, const std::string& typeName, const std::string& method, const MethodArg& arg);

template <>
struct FieldCodec<DesignerEvent> {
    static void Read(const nlohmann::json& v, DesignerEvent& out, LoadContext& ctx);
    static void Copy(const DesignerEvent& s, DesignerEvent& d, CopyContext& ctx);  // content calls only, targets remapped
};

}  // namespace engine
