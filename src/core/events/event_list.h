#pragma once
// A static event's listener list: Add returns a token for Remove; Send calls every listener in
// the order added. Listeners added or removed while sending take effect from the next send.
#include <functional>
#include <utility>
#include <vector>

namespace TBCore::Events {

template <class... Args>
class EventList {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        int token = ++m_lastToken;
        m_listeners.emplace_back(token, std::move(listener));
        return token;
    }
    void Remove(int token) {
        std::erase_if(m_listeners, [token](const auto& l) { return l.first == token; });
    }
    void Send(Args... args) const {
        auto snapshot = m_listeners;
        for (const auto& [token, listener] : snapshot)
            if (listener) listener(args...);
    }
    bool HasListeners() const { return !m_listeners.empty(); }
    int Count() const { return static_cast<int>(m_listeners.size()); }
    void Clear() { m_listeners.clear(); }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_lastToken = 0;
};

}  // namespace TBCore::Events
