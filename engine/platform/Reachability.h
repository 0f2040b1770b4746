#pragma once

namespace engine {

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Whether the internet can be reached, as game code asks before a network action. A desktop counts as on its
// local network; the program's `--offline` switch makes it report no network for the whole run.
class Reachability
{
public:
    Reachability() = delete;

    static NetworkReachability InternetReachability();
    static void SetOffline(bool offline);
    static bool IsOffline();
};

} // namespace engine
