#pragma once

#include <string_view>

namespace game {

// Opens web addresses in the user's browser through the platform's services. Only http and https addresses
// with a host are handed on.
class SystemBrowser
{
public:
    SystemBrowser() = delete;

    // An http or https address with a host, and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

    // Opens `url`; an empty one does nothing, a refused one is logged. Returns whether a browser was started.
    static bool Open(std::string_view url);
    // Opens the address held by the setting `settingKey` ("storePage", "privacyPage").
    static bool OpenSetting(std::string_view settingKey);
};

} // namespace game
