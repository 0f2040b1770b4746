#include "engine/platform/Reachability.h"

namespace engine {

namespace {

bool s_Offline = false;

} // namespace

NetworkReachability Reachability::InternetReachability()
{
    return s_Offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Reachability::SetOffline(bool offline)
{
    s_Offline = offline;
}

bool Reachability::IsOffline()
{
    return s_Offline;
}

} // namespace engine
