/*
 * Keeps pending notifications in one process-wide list that Schedule, Cancel and CancelAll edit.
 * Nothing here watches the clock, so an entry stays after its fire time until it is cancelled or
 * replaced.
 */
#include "platform/device/local_notifications.h"

#include <algorithm>

#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {
std::vector<LocalNotification> g_scheduled;
}

void LocalNotifications::Schedule(std::string key, std::string title, std::string body, std::int64_t delayMs) {
    if (delayMs < 0) {
        Log::Error("LocalNotifications: \"{}\" has a negative delay ({} ms); not scheduled", key, delayMs);
        return;
    }
    // Runs before the push because that line moves key away. A rescheduled key therefore goes to
    // the end of the list.
    Cancel(key);
    g_scheduled.push_back({std::move(key), std::move(title), std::move(body), Clock::NowEpochMilliseconds() + delayMs});
}

bool LocalNotifications::Cancel(const std::string& key) {
    auto it = std::remove_if(g_scheduled.begin(), g_scheduled.end(), [&key](const LocalNotification& n) { return n.key == key; });
    bool found = it != g_scheduled.end();
    g_scheduled.erase(it, g_scheduled.end());
    return found;
}

void LocalNotifications::CancelAll() { g_scheduled.clear(); }

const std::vector<LocalNotification>& LocalNotifications::scheduled() { return g_scheduled; }

}  // namespace engine
