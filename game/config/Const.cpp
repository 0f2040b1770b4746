#include "game/config/Const.h"

#include "game/config/DefaultConfig.h"

namespace game {

void Const::ReadDefaultConfig(const DefaultConfig& table)
{
    // Read everything first, so that a broken table changes nothing.
    const char* row = "1";
    int32_t gold = table.GetDefault_Gold(row);
    int32_t diamond = table.GetDefault_Diamond(row);
    int32_t stamina = table.GetDefault_Stamina(row);
    int32_t recoverTime = table.GetDefault_RecoverTime(row);
    int32_t onceGameStamina = table.GetDefault_OnceGameStamina(row);
    int32_t sensitivity = table.GetDefault_Sensitivity(row);
    int32_t acceleratedTime = table.GetDefault_AcceleratedTime(row);
    int32_t acceleratedRewardNun = table.GetDefault_AcceleratedRewardNun(row);
    int32_t giftBoxNum = table.GetDefault_GiftBoxNum(row);
    int32_t offlineTime = table.GetDefault_OfflineTime(row);
    int32_t adRewardStamina = table.GetDefault_AdReward_Stamina(row);

    Default_Gold = gold;
    Default_Diamond = diamond;
    Default_Stamina = stamina;
    Default_RecoverTime = recoverTime;
    Default_OnceGameStamina = onceGameStamina;
    Default_Sensitivity = sensitivity;
    Default_AcceleratedTime = acceleratedTime;
    Default_AcceleratedRewardNun = acceleratedRewardNun;
    Default_GiftBoxNum = giftBoxNum;
    Default_OfflineTime = offlineTime;
    Default_AdReward_Stamina = adRewardStamina;
    isInit = true;
}

void Const::InitFromTable()
{
    ReadDefaultConfig(DefaultConfig(DefaultConfig::kFileName));
}

void Const::ResetToBuiltIn()
{
    isInit = false;
    Default_Gold = 1000;
    Default_Diamond = 0;
    Default_Stamina = 100;
    Default_RevertStamina = 10;
    Default_RecoverTime = 10;
    Default_OnceGameStamina = 5;
    Default_Sensitivity = 15;
    Default_AcceleratedTime = 150;
    Default_AcceleratedRewardNun = 6;
    Default_GiftBoxNum = 6;
    Default_OfflineTime = 300;
    Default_AdReward_Stamina = 1;
}

} // namespace game
