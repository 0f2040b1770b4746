#pragma once

#include "game/core/Decimal.h"
#include "game/core/EventPayload.h"

#include <cstdint>
#include <string>

// Payloads that carry coin amounts.
namespace game {

// "UpdateGold": the player's coin total after the change.
class GoldArgs : public EventPayload
{
public:
    Decimal GoldNum;
};

// "GameOverShowView": a finished battle's result (`shenyuNum`: enemies left).
class OverArgs : public EventPayload
{
public:
    bool isWin = false;
    int32_t levelID = 0;
    bool isPassed = false;
    Decimal gold;
    bool isMax = false;
    int32_t diamond = 0;
    int32_t diamondBefore = 0;
    int32_t killNum = 0;
    int32_t timer = 0;
    std::string headShot;
    int32_t shenyuNum = 0;
};

} // namespace game
