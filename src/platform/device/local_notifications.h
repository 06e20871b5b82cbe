#pragma once
// LocalNotifications: the desktop stand-in for the phone's local notifications. It shows
// nothing; it keeps what is scheduled so that tests can read it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/local_notification.h"

namespace engine {

class LocalNotifications {
public:
    static void Schedule(std::string key, std::string title, std::string body, std::int64_t delayMs);  // replaces one with that key
    static bool Cancel(const std::string& key);                    // false when none had that key
    static void CancelAll();
    static const std::vector<LocalNotification>& scheduled();      // in scheduling order
    static void Reset() { CancelAll(); }
};

}  // namespace engine
