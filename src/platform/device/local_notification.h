#pragma once
// LocalNotification: one scheduled local notification.
#include <cstdint>
#include <string>

namespace engine {

struct LocalNotification {
    std::string key;          // cancel key
    std::string title;
    std::string body;
    std::int64_t fireAtEpochMs = 0;  // UTC milliseconds
};

}  // namespace engine
