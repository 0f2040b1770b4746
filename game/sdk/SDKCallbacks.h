#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

// The callback types the platform layer answers with. A placement that comes back from the device side is
// empty (std::nullopt); callers rely on the callback type and the reward flag, never on the placement.
struct SDKCallbacks
{
    // Rewarded video: 1 = started (false), 2 = none available or it failed to show (false), 3 = finished and
    // rewarded (true).
    using SDKRewardedVideoAdCallbackDelegate = std::function<void(
        const std::optional<std::string>& placementName, int32_t callbackType, bool rewarded)>;
    // Interstitial: 2 = none ready or it failed to show, 3 = shown.
    using SDKInterstitalAdCallbackDelegate =
        std::function<void(const std::optional<std::string>& placementName, int32_t callbackType)>;
    using SDKPayResultDelegate = std::function<void(bool result, const std::string& gameExt)>;
    using SDKResultDelegate = std::function<void(bool result)>;
    using SdkloginResultDelegate =
        std::function<void(bool result, const std::optional<std::string>& userId,
                           const std::optional<std::string>& token, const std::optional<std::string>& desc)>;
    using SDKLifeDelegate = std::function<void()>;
};

} // namespace game
