#pragma once

#include <string_view>

namespace game {

// Names of the bus events that are sent from more than one place; each constant's value is its own name.
// Every other event is written as a literal where it is used: both forms are the same strings.
struct EventName
{
    static constexpr std::string_view UI_ShowOrHideWait = "UI_ShowOrHideWait";
    static constexpr std::string_view UI_NetError = "UI_NetError";
    static constexpr std::string_view UI_NotNet = "UI_NotNet";
    static constexpr std::string_view StartTime = "StartTime";
    static constexpr std::string_view LOGIN = "LOGIN";
    static constexpr std::string_view VideoLog = "VideoLog";
    static constexpr std::string_view PlayLevel = "PlayLevel";
    static constexpr std::string_view ShopLog = "ShopLog";
    static constexpr std::string_view UI_RecoverStamina = "UI_RecoverStamina";
    static constexpr std::string_view UI_ShopBuyWeapon = "UI_ShopBuyWeapon";
    static constexpr std::string_view UI_UpdateDiamond = "UI_UpdateDiamond";
    static constexpr std::string_view UI_UpdateStamina = "UI_UpdateStamina";
    static constexpr std::string_view GetProp = "GetProp";
    static constexpr std::string_view UseProp = "UseProp";
    static constexpr std::string_view Report = "Report";
    static constexpr std::string_view GunLevel = "GunLevel";
    static constexpr std::string_view ShowInterstital = "ShowInterstital";
    static constexpr std::string_view DiamondLog = "DiamondLog";
    static constexpr std::string_view BuyLog = "BuyLog";
    static constexpr std::string_view SafeBoxLog = "SafeBoxLog";
};

} // namespace game
