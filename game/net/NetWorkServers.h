#pragma once

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace game {

// One set of game-server addresses and signing keys, read from the settings `server.test` or
// `server.production` (`url`, `urlinfo`, `verifyLogin`, `order`, `pay`, `key`, `payKey`). The keys are
// secrets: nothing here ever logs them.
struct NetWorkServers
{
    // The game-API and player-info bases, each ending with "/Api/".
    std::string _url;
    std::string _urlinfo;
    std::string _url_Verify_Login;
    std::string _url_order;
    std::string _url_Pay;
    std::string _key;
    std::string _payKey;

    enum class Set
    {
        Production,
        Test
    };
    static NetWorkServers FromSettings(const engine::Settings& settings, Set set);
};

} // namespace game
