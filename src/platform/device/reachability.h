#pragma once
// Reachability: whether the internet can be reached, and how.
namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class Reachability {
public:
    // A non-loopback interface that is up and has an address: via local area network (via carrier
    // for mobile-broadband interfaces: wwan*, wwp*, rmnet*, ppp*); none: not reachable.
    static NetworkReachability internetReachability();
    static void SetForTests(NetworkReachability value);  // answered until UseSystem or Reset
    static void UseSystem();
    static void Reset() { UseSystem(); }
};

}  // namespace engine
