/*
 * Answers whether the machine has a usable network by looking at its interfaces; no connection is
 * attempted. InternetReachability gives the offline switch precedence, then reuses the kept
 * answer, and otherwise runs Check over the list from the installed lister or from getifaddrs. The
 * switch, lister and kept answer are shared by the whole program.
 */
#include "engine/system/Reachability.h"

#include <algorithm>
#include <chrono>
#include <ifaddrs.h>
#include <net/if.h>
#include <optional>
#include <sys/socket.h>
#include <utility>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time neither prolongs nor cuts short a
// kept answer.
constexpr Clock::duration kKeepAnswer = std::chrono::seconds(1);

bool s_Offline = false;
Reachability::InterfaceLister s_Lister;
std::optional<NetworkReachability> s_Answer;
Clock::time_point s_AnsweredAt;

bool CountsAsNetwork(const NetworkInterfaceInfo& info)
{
    return info.up && info.running && !info.loopback && info.hasAddress;
}

// An empty interface list, as after a failed getifaddrs, gives NotReachable.
NetworkReachability Check()
{
    std::vector<NetworkInterfaceInfo> interfaces = s_Lister ? s_Lister() : Reachability::MachineInterfaces();
    return std::any_of(interfaces.begin(), interfaces.end(), CountsAsNetwork)
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
}

} // namespace

NetworkReachability Reachability::InternetReachability()
{
    if (s_Offline) {
        return NetworkReachability::NotReachable;
    }
    Clock::time_point now = Clock::now();
    if (!s_Answer || now - s_AnsweredAt >= kKeepAnswer) {
        s_Answer = Check();
        s_AnsweredAt = now;
    }
    return *s_Answer;
}

void Reachability::SetOffline(bool offline)
{
    s_Offline = offline;
}

bool Reachability::IsOffline()
{
    return s_Offline;
}

std::vector<NetworkInterfaceInfo> Reachability::MachineInterfaces()
{
    std::vector<NetworkInterfaceInfo> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return interfaces;
    }
    // getifaddrs gives one entry per address (and one without an IP address per interface).
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        std::string name = entry->ifa_name ? entry->ifa_name : "";
        auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                  [&](const NetworkInterfaceInfo& info) { return info.name == name; });
        // The flags come from an interface's first entry; later entries with the same name can
        // only add an address.
        if (found == interfaces.end()) {
            NetworkInterfaceInfo info;
            info.name = name;
            info.up = (entry->ifa_flags & IFF_UP) != 0;
            info.running = (entry->ifa_flags & IFF_RUNNING) != 0;
            info.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
            found = interfaces.insert(interfaces.end(), info);
        }
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read.
        int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        found->hasAddress = found->hasAddress || family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return interfaces;
}

void Reachability::SetInterfaceLister(InterfaceLister lister)
{
    s_Lister = std::move(lister);
    // Without this, the old lister's answer could be returned for up to a second more.
    s_Answer.reset();
}

} // namespace engine
