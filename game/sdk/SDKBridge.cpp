#include "game/sdk/SDKBridge.h"

#include <stdexcept>

namespace game {

namespace {

std::unique_ptr<PlatformBridge>& Slot()
{
    static std::unique_ptr<PlatformBridge> s_Bridge;
    return s_Bridge;
}

} // namespace

std::unique_ptr<PlatformBridge> SDKBridge::Install(std::unique_ptr<PlatformBridge> bridge)
{
    std::unique_ptr<PlatformBridge> previous = std::move(Slot());
    Slot() = std::move(bridge);
    return previous;
}

PlatformBridge& SDKBridge::Current()
{
    if (!Slot()) {
        throw std::logic_error("SDKBridge: not built yet");
    }
    return *Slot();
}

} // namespace game
