#pragma once

#include "game/battle/HardLevel.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The stored results of the last three battles that choose the next battle's difficulty, and their update
// when a battle ends. Each list holds three values, oldest first.
class BattleHistory
{
public:
    static constexpr std::string_view kContinueWinTimeKey = "ContinueWinTime";
    static constexpr std::string_view kLeaveBloodKey = "LeaveBlood";
    static constexpr std::string_view kPassTimeKey = "PassTime";
    static constexpr std::string_view kGunLevelKey = "GunLevel";
    static constexpr std::string_view kRequireGunLevelKey = "RequireGunLevel";
    static constexpr std::int32_t kFirstHardLevelId = 10011;

    struct Lists
    {
        std::array<std::int32_t, 3> blood{50, 50, 50};
        std::array<float, 3> time{1, 1, 1};
        std::array<std::int32_t, 3> gun{1, 1, 1};
        std::array<std::int32_t, 3> need{1, 1, 1};
    };

    // The difficulty for a level from the win balance and the lists; a Hard choice resets the balance.
    static HardLevel Choose(std::int32_t levelId, std::int32_t gunLevel, std::int32_t recommend,
                            std::int32_t& continueWinTime, const Lists& lists);
    // The stored lists (defaults "50,50,50" for the hit points, "1,1,1" for the others).
    static Lists Read();
    // Stores the balance and appends one battle's values to the four lists, dropping the oldest.
    static void Save(std::int32_t continueWinTime, std::int32_t hpLeft, float passTime, std::int32_t gunLevel,
                     std::int32_t requireGunLevel);

    // A float as the lists store it: up to seven significant digits, "." as the point.
    static std::string FormatFloat(float value);

private:
    static void Append(std::string_view key, const std::string& value);
};

} // namespace game
