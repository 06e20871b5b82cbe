/*
 * Judges reachability from the state of the machine's network interfaces, without sending any
 * traffic. A value set by SetForTests wins over the system until it is cleared.
 */
#include "platform/device/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <optional>
#include <string_view>

namespace engine {
namespace {

std::optional<NetworkReachability> g_override;

bool IsCarrier(std::string_view name) {
    for (std::string_view prefix : {"wwan", "wwp", "rmnet", "ppp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

NetworkReachability Reachability::internetReachability() {
    if (g_override) return *g_override;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability best = NetworkReachability::NotReachable;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if (!IsCarrier(a->ifa_name)) {
            // A local-area interface outranks a carrier one, so the search ends here; after a
            // carrier match it goes on.
            best = NetworkReachability::ReachableViaLocalArea;
            break;
        }
        best = NetworkReachability::ReachableViaCarrier;
    }
    freeifaddrs(list);
    return best;
}

void Reachability::SetForTests(NetworkReachability value) { g_override = value; }
void Reachability::UseSystem() { g_override.reset(); }

}  // namespace engine
