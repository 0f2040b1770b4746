#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What code above the engine asks of the operating system beyond files and the network: the name of the
// system it runs on and opening a web address in the user's browser. A platform back-end installs its own at
// start-up; until one does (headless runs, tests) these headless services answer, which name the system
// "Headless" and open no browser.
class SystemServices
{
public:
    virtual ~SystemServices() = default;

    // The operating system and its release, as reports name the device ("Linux 6.1.0").
    virtual std::string SystemName() const;
    // Opens `url` in the browser; the caller has already checked it is a web address. Returns whether a
    // browser was started; the headless services log the address and return false.
    virtual bool OpenUrl(std::string_view url);

    static SystemServices& Current();
    // Puts `services` in and returns the ones it replaces; null puts back the headless services.
    static std::unique_ptr<SystemServices> Install(std::unique_ptr<SystemServices> services);
};

} // namespace engine
