/*
 * Keeps one program-wide services object, created as the headless version on first use. Install
 * swaps it and hands the old one to the caller, so references from Current last only as long as
 * that owner keeps it.
 */
#include "engine/system/SystemServices.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

std::unique_ptr<SystemServices>& Installed()
{
    static std::unique_ptr<SystemServices> s_Services = std::make_unique<SystemServices>();
    return s_Services;
}

} // namespace

std::string SystemServices::SystemName() const
{
    return "Headless";
}

bool SystemServices::OpenUrl(std::string_view url)
{
    Log::Info("Browser: no browser in this run; not opened: " + std::string(url));
    return false;
}

SystemServices& SystemServices::Current()
{
    return *Installed();
}

std::unique_ptr<SystemServices> SystemServices::Install(std::unique_ptr<SystemServices> services)
{
    std::unique_ptr<SystemServices> previous = std::move(Installed());
    Installed() = services ? std::move(services) : std::make_unique<SystemServices>();
    return previous;
}

} // namespace engine
