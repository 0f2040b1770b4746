#pragma once

#include <cstdint>

namespace game {

// First-time and app-lifecycle moments reported to the server in "LOGIN" events. The values travel in
// reports and never change.
enum class LoginType : int32_t
{
    OpenApp = 1,
    OpenGame = 2,
    FirstBoold = 3, // first blood: the first kill
    FirstPassLevel = 4,
    FirstHeCheng = 5, // first merge
    FirstShowBox = 6,
    CutBack = 7,
    FirstClickBox = 8,
    FirstClickBoxFree = 9,
    FirstDefeatedLevel = 10,
    FirstGameTime = 11,
    CloseGame = 12,
    SelectGiftone = 13,
    TaskReward = 14,
};

// The kind of asset the asset-change window shows.
enum class AssetTypes : int32_t
{
    Diamond = 1,
    Stamina = 2,
    Box = 3,
    Gun = 4,
    Gift = 5,
    Gold = 6,
};

// Where a granted asset came from.
enum class AssetSource : int32_t
{
    IAP = 1,
    AD = 2,
    PassLevel = 3,
    Buy = 4,
};

// Whether an asset change adds to or takes from the player's stock.
enum class AssetAddOrReduce : int32_t
{
    Add = 1,
    Reduce = 2,
};

// Where a battle prop came from, as reported with "GetProp".
enum class GetPropSource : int32_t
{
    NoviceGuide = 1,
    BattleStore = 2,
    Turntable = 3,
    Gift = 4,
    No = 666,
};

} // namespace game
