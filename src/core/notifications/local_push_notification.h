#pragma once
// Local push notifications: present for callers, and every operation does nothing.
#include <cstdint>
#include <string_view>

namespace TBCore {

class LocalPushNotification {
public:
    void Initialise() {}
    void CreateNotification(std::int64_t inMilliseconds, std::string_view title, std::string_view body, std::string_view cancelKey) {}
    void CancelNotification(std::string_view cancelKey) {}
    void DoOnApplicationPause(bool pause) {}
};

}  // namespace TBCore
