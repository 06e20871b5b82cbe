#pragma once
// GameplayEvents: the game's process-wide no-argument events. Listeners add a handler (receiver +
// operation) and remove it when they go; Send runs a snapshot of the list in the order added.
//   GameplayEvents::GameOver.Add({this, &BoxThrowOutro::PlayOutroAnimation});
//   GameplayEvents::GameOver.Remove({this, &BoxThrowOutro::PlayOutroAnimation});
//   GameplayEvents::SendGameOverEvent();
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GameplayEvents {
public:
    // One handler: identified by its receiver and its operation, run through `call`.
    template <class... Args>
    struct Handler {
        const void* receiver = nullptr;
        std::array<unsigned char, 16> operation{};  // the member function's bits, or a caller's id
        std::function<void(Args...)> call;

        Handler() = default;
        template <class T>
        Handler(T* r, void (T::*op)(Args...)) : receiver(r), call([r, op](Args... a) { (r->*op)(a...); }) {
            static_assert(sizeof(op) <= sizeof(operation));
            std::memcpy(operation.data(), &op, sizeof(op));
        }
        Handler(const void* r, int id, std::function<void(Args...)> f) : receiver(r), call(std::move(f)) {
            std::memcpy(operation.data(), &id, sizeof(id));
        }
        bool operator==(const Handler& o) const { return receiver == o.receiver && operation == o.operation; }
    };

    // A plain handler list (not safe off the main thread).
    template <class... Args>
    class HandlerList {
    public:
        void Add(Handler<Args...> h) { m_handlers.push_back(std::move(h)); }
        void Remove(const Handler<Args...>& h) { RemoveLast(m_handlers, h); }  // its last occurrence; absent: no change
        void Invoke(Args... a) const { auto snapshot = m_handlers; for (auto& h : snapshot) if (h.call) h.call(a...); }
        bool empty() const { return m_handlers.empty(); }
        int Count() const { return static_cast<int>(m_handlers.size()); }
        void Clear() { m_handlers.clear(); }

    private:
        std::vector<Handler<Args...>> m_handlers;
    };

    // A static event: Add and Remove install a new list under a small lock; Send runs one snapshot
    // taken under it, so a handler may add or remove handlers while the event runs.
    template <class... Args>
    class Event {
    public:
        void Add(Handler<Args...> h) { Change([&](List& l) { l.push_back(h); }); }
        void Remove(const Handler<Args...>& h) { Change([&](List& l) { RemoveLast(l, h); }); }
        void Send(Args... a) const {
            auto snapshot = Load();
            if (!snapshot) return;
            for (auto& h : *snapshot) if (h.call) h.call(a...);
        }
        int Count() const { auto l = Load(); return l ? static_cast<int>(l->size()) : 0; }
        void Clear() { std::lock_guard lock(m_mutex); m_list.reset(); }

    private:
        using List = std::vector<Handler<Args...>>;
        std::shared_ptr<const List> Load() const { std::lock_guard lock(m_mutex); return m_list; }
        template <class F> void Change(F edit) {
            std::lock_guard lock(m_mutex);
            auto next = std::make_shared<List>(m_list ? *m_list : List{});
            edit(*next);
            if (next->empty()) m_list.reset(); else m_list = std::move(next);
        }
        mutable std::mutex m_mutex;
        std::shared_ptr<const List> m_list;
    };

    using BasicDelegate = Handler<>;
    using IntDelegate = Handler<int>;            // (int integer)
    using StringDelegate = Handler<std::string>;  // (string text)
    using BoolDelegate = Handler<bool>;          // (bool boolean)
    using FloatDelegate = Handler<float>;        // (float floatValue)
    using LongDelegate = Handler<long long>;     // (long longInteger)

    static Event<> DummyEvent;     // nothing raises it
    static Event<> LevelComplete;  // nothing raises it
    static Event<> GameOver;       // every level end (the level-end sequence's first step)
    static Event<> RestartedGame;  // nothing raises it
    static Event<> GameStarted;    // end of GameManager::LoadLevel(int); the game screen's start

    static void SendDummyEvent() { DummyEvent.Send(); }
    static void SendLevelCompleteEvent() { LevelComplete.Send(); }
    static void SendGameOverEvent() { GameOver.Send(); }
    static void SendRestartGameEvent() { RestartedGame.Send(); }
    static void SendGameStartedEvent() { GameStarted.Send(); }
    static void ClearAll();  // drops every handler (between tests), the FeedbackEvents' too

private:
    template <class L, class H> static void RemoveLast(L& list, const H& h) {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == h) { list.erase(std::next(it).base()); return; }
    }
};
