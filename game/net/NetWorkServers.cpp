#include "game/net/NetWorkServers.h"

#include "engine/system/Settings.h"

namespace game {

NetWorkServers NetWorkServers::FromSettings(const engine::Settings& settings, Set set)
{
    const std::string prefix = set == Set::Test ? "server.test." : "server.production.";
    NetWorkServers servers;
    servers._url = settings.GetString(prefix + "url");
    servers._urlinfo = settings.GetString(prefix + "urlinfo");
    servers._url_Verify_Login = settings.GetString(prefix + "verifyLogin");
    servers._url_order = settings.GetString(prefix + "order");
    servers._url_Pay = settings.GetString(prefix + "pay");
    servers._key = settings.GetString(prefix + "key");
    servers._payKey = settings.GetString(prefix + "payKey");
    return servers;
}

} // namespace game
