#pragma once

#include "engine/core/DateTime.h"
#include "game/core/Decimal.h"

#include <cstdint>
#include <string>

namespace game {

// A snapshot of the saved game for the player-info report, taken when "Report" arrives. `ToJson` writes the
// integer and text fields in their declared order, as the server reads them; the property-like values
// (`TimeStamp` to `VideoNum`), the decimals and the date-times stay on the device.
class GameInfoData
{
public:
    // Filled from the player, user, weapon and product models as they are now.
    static GameInfoData Make();

    // {"STR_GOLD":"1.2k","Diamond":5,...}: compact, no spaces.
    std::string ToJson() const;

    std::string TimeStamp;
    std::string DeviceID;
    bool RemoveAds = false;
    std::string CrateTime;
    std::string LastOpenTime;
    std::string CurrentDay;
    std::int32_t VideoNum = 0;
    Decimal Gold;
    std::string STR_GOLD;
    std::int32_t Diamond = 0;
    std::int32_t Stamina = 0;
    engine::DateTime LastTime;
    std::int32_t AN = 0;
    std::int32_t AR = 0;
    std::int32_t HN = 0;
    std::int32_t AT = 0;
    std::int32_t GN = 0;
    std::string GIds;
    std::int32_t GB = 0;
    std::int32_t GuideHechengBtn = 0;
    std::int32_t GuideHecheng = 0;
    std::int32_t IsIAP = 0;
    std::string Out_Gold;
    std::int32_t SafeBoxLocked = 0;
    std::int32_t BoxDiamond = 0;
    engine::DateTime VanishTime;
    std::int32_t SafeBoxTYPE = 0;
    std::int32_t CID = 0;
    std::int32_t CBID = 0;
    std::int32_t BT = 0;
    Decimal BG;
    std::int32_t GiftShoped = 0;
};

} // namespace game
