#include "game/net/NetWorkServers.h"

#include "engine/system/Settings.h"

namespace game {

NetWorkServers NetWorkServers::FromSettings(const engine::Settings& settings, bool test)
{
    const std::string set = test ? "server.test." : "server.production.";
    NetWorkServers servers;
    servers._url = settings.GetString(set + "url");
    servers._urlinfo = settings.GetString(set + "urlinfo");
    servers._url_Verify_Login = settings.GetString(set + "verifyLogin");
    servers._url_order = settings.GetString(set + "order");
    servers._url_Pay = settings.GetString(set + "pay");
    servers._key = settings.GetString(set + "key");
    servers._payKey = settings.GetString(set + "payKey");
    return servers;
}

} // namespace game
