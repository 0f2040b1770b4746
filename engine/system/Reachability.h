#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// One network interface of the machine as the reachability check sees it.
struct NetworkInterfaceInfo
{
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    // It has an IPv4 or IPv6 address.
    bool hasAddress = false;
};

// Whether the internet can be reached, as game code asks before a network action: the machine counts as on
// its local network while one of its interfaces is up, running, not the loopback and has an IP address. The
// answer is kept for about a second, as some pages ask every frame. The program's `--offline` switch makes it
// report no network for the whole run.
class Reachability
{
public:
    using InterfaceLister = std::function<std::vector<NetworkInterfaceInfo>()>;

    Reachability() = delete;

    static NetworkReachability InternetReachability();
    static void SetOffline(bool offline);
    static bool IsOffline();

    // The machine's interfaces (getifaddrs), one entry per interface.
    static std::vector<NetworkInterfaceInfo> MachineInterfaces();
    // Where the interfaces come from (tests give a list of their own); an empty lister restores the
    // machine's. Forgets the kept answer.
    static void SetInterfaceLister(InterfaceLister lister);
};

} // namespace engine
