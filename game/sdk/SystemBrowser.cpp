#include "game/sdk/SystemBrowser.h"

#include "engine/core/Log.h"
#include "engine/system/Settings.h"
#include "engine/system/SystemServices.h"

#include <cctype>

namespace game {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The part after "scheme://" when the scheme is http or https, else empty.
std::string_view AfterScheme(std::string_view url)
{
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(url, scheme)) {
            return url.substr(scheme.size());
        }
    }
    return {};
}

bool HasSpaceOrControl(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace

bool SystemBrowser::IsWebAddress(std::string_view url)
{
    const std::string_view rest = AfterScheme(url);
    return !rest.empty() && rest.front() != '/' && !HasSpaceOrControl(url);
}

bool SystemBrowser::Open(std::string_view url)
{
    if (url.empty()) {
        return false;
    }
    if (!IsWebAddress(url)) {
        engine::Log::Warning("Browser: refused to open \"" + std::string(url) +
                             "\": only http and https addresses are opened");
        return false;
    }
    return engine::SystemServices::Current().OpenUrl(url);
}

bool SystemBrowser::OpenSetting(std::string_view settingKey)
{
    return Open(engine::Settings::Current().GetString(settingKey));
}

} // namespace game
