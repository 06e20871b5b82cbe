/*
 * Delivers low-memory notices to listeners kept in a process-wide list in the order they were
 * added, each paired with a token.
 */
#include "platform/device/system_events.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<std::pair<int, std::function<void()>>> g_listeners;
int g_nextToken = 1;
int g_raised = 0;

}  // namespace

int SystemEvents::AddLowMemoryListener(std::function<void()> listener) {
    int token = g_nextToken++;
    if (listener) g_listeners.emplace_back(token, std::move(listener));
    return token;
}

void SystemEvents::RemoveLowMemoryListener(int token) {
    g_listeners.erase(std::remove_if(g_listeners.begin(), g_listeners.end(), [token](const auto& l) { return l.first == token; }),
                      g_listeners.end());
}

void SystemEvents::RaiseLowMemory() {
    ++g_raised;
    auto listeners = g_listeners;  // a listener may remove itself or others
    for (auto& [token, call] : listeners) {
        // The loop walks the copy, so the live list is asked whether an earlier listener has
        // removed this one. Listeners added during the round wait for the next.
        bool stillThere = std::any_of(g_listeners.begin(), g_listeners.end(), [t = token](const auto& l) { return l.first == t; });
        if (stillThere) call();
    }
}

int SystemEvents::lowMemoryCount() { return g_raised; }

// g_nextToken keeps counting, so a token from before the reset cannot remove a later listener.
void SystemEvents::Reset() {
    g_listeners.clear();
    g_raised = 0;
}

}  // namespace engine
