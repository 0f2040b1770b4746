#pragma once

#include <cstdint>
#include <string_view>

namespace game {

class DefaultConfig;

// The game's start-up defaults, built in and replaced from row "1" of "DefaultConfig.txt" when the login or
// main-menu scene starts; also the ad placement names used with the SDK facade (each named as its value).
class Const
{
public:
    Const() = delete;

    static inline bool isInit = false;
    static inline int32_t Default_Gold = 1000;
    static inline int32_t Default_Diamond = 0;
    static inline int32_t Default_Stamina = 100;
    // Not taken from the table: the start-up keeps the built-in value.
    static inline int32_t Default_RevertStamina = 10;
    static inline int32_t Default_RecoverTime = 10;
    static inline int32_t Default_OnceGameStamina = 5;
    static inline int32_t Default_Sensitivity = 15;
    static inline int32_t Default_AcceleratedTime = 150;
    static inline int32_t Default_AcceleratedRewardNun = 6;
    static inline int32_t Default_GiftBoxNum = 6;
    static inline int32_t Default_OfflineTime = 300;
    static inline int32_t Default_AdReward_Stamina = 1;

    // Copies row "1" of the table into the defaults (all but Default_RevertStamina) and sets isInit. A
    // table without that row or one of its columns throws TableError and leaves the defaults as they were.
    static void ReadDefaultConfig(const DefaultConfig& table);
    // Reads "DefaultConfig.txt" as the scene controllers do, then ReadDefaultConfig.
    static void InitFromTable();
    // Back to the built-in values with isInit false; for tests.
    static void ResetToBuiltIn();

    static constexpr std::string_view interstitial_gameover = "interstitial_gameover";
    static constexpr std::string_view interstitial_homepage = "interstitial_homepage";
    static constexpr std::string_view show_reward_offlineearning = "show_reward_offlineearning";
    static constexpr std::string_view show_reward_supplypackage = "show_reward_supplypackage";
    static constexpr std::string_view show_reward_luckybox = "show_reward_luckybox";
    static constexpr std::string_view show_reward_earning3X = "show_reward_earning3X";
    static constexpr std::string_view show_reward_victory = "show_reward_victory";
    static constexpr std::string_view show_reward_energy = "show_reward_energy";
    // The trailing space is part of the placement name.
    static constexpr std::string_view show_reward_guntrail = "show_reward_guntrail ";
    static constexpr std::string_view reward_offlineearning = "reward_offlineearning";
    static constexpr std::string_view reward_supplypackage = "reward_supplypackage";
    static constexpr std::string_view reward_luckybox = "reward_luckybox";
    static constexpr std::string_view reward_earning3X = "reward_earning3X";
    static constexpr std::string_view reward_victory = "reward_victory";
    static constexpr std::string_view reward_energy = "reward_energy";
    static constexpr std::string_view reward_guntrial = "reward_guntrial";
    static constexpr std::string_view reward_diamandshop = "reward_diamandshop";
    static constexpr std::string_view reward_turntable = "reward_turntable";
    static constexpr std::string_view reward_failearning3X = "reward_failearning3X";
    static constexpr std::string_view reward_failsupplybox = "reward_failsupplybox";
    static constexpr std::string_view reward_newlevelgun = "reward_newlevelgun";
};

} // namespace game
