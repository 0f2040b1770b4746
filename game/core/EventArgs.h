#pragma once

#include "game/core/Enums.h"
#include "game/core/EventPayload.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>

// Event payloads made of plain values. The ones that carry pictures, scene objects or coin amounts live in
// WindowArgs.h, BattleArgs.h and EconomyArgs.h.
namespace game {

// "LOGIN": a first-time or app-lifecycle moment; `str` holds the level id for `FirstDefeatedLevel`.
class LoginArgs : public EventPayload
{
public:
    LoginType loginType{};
    int32_t timer = 0;
    std::string str;
};

// "PlayLevel": a battle's start or end for the level report (`uesTime`: seconds used).
class LevelArgs : public EventPayload
{
public:
    int32_t levelid = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
    int32_t uesTime = 0;
    int32_t levelType = 0;
    std::string high;
};

// "TouchBegin", "TouchMove": the touch point and its movement since the last event.
class TouchArgs : public EventPayload
{
public:
    glm::vec3 pos{0.0f};
    glm::vec3 deltaMove{0.0f};
};

// "KeyDown", "KeyUp": which button.
class ButtonArgs : public EventPayload
{
public:
    int32_t button = 0;
};

// "player_blood", "player_bullet": the new value.
class ValueArgs : public EventPayload
{
public:
    int32_t value = 0;
};

// "GetGetGiftBox": a gift box was granted; whether to play the free-gun animation.
class GetGetGiftBoxArgs : public EventPayload
{
public:
    bool m_ShowFreeGunAni = false;
};

// "GunLevel": a merge made a gun of this level.
class GunLevelArgs : public EventPayload
{
public:
    int32_t weaponID = 0;
    int32_t weaponLevel = 0;
};

// "ShowInterstital": an interstitial ad was shown.
class ShowInterstitalArgs : public EventPayload
{
public:
    int32_t showType = 0;
    int32_t sceneId = 0;
};

// "VideoLog": a rewarded-video offer, click or reward.
class VideoLogArgs : public EventPayload
{
public:
    int32_t showType = 0;
    int32_t obj = 0;
};

// "DiamondLog": diamonds gained or spent.
class DiamondLogArgs : public EventPayload
{
public:
    int32_t type = 0;
    int32_t sourceId = 0;
    int32_t diamondNum = 0;
};

// "BuyLog": a store purchase step.
class BuyLogArgs : public EventPayload
{
public:
    int32_t type = 0;
    int32_t sceneId = 0;
    int32_t shopId = 0;
};

// "SafeBoxLog": a safebox state change.
class SafeBoxLogArgs : public EventPayload
{
public:
    int32_t type = 0;
    int32_t state = 0;
    int32_t diamondNum = 0;
};

// "ShopLog": a completed purchase and its price.
class StoreArgs : public EventPayload
{
public:
    int32_t shopId = 0;
    float amount = 0.0f;
};

// "UI_NetError": why a request failed.
class MessageArgs : public EventPayload
{
public:
    std::string message;
};

// "UI_NotNet" and the no-network page: what to run when the page closes and when the player retries.
class NotNetArgs : public EventPayload
{
public:
    std::function<void()> closeAction;
    std::function<void()> action;
};

// "GetProp", "UseProp": a battle prop gained or used.
class PropArgs : public EventPayload
{
public:
    int32_t checkpointId = 0;
    int32_t itemId = 0;
    int32_t itemType = 0;
    int32_t sourceId = 0;
    int32_t quantity = 0;
};

// "StartTime": how long each start-up step took.
class StartupTimeArgs : public EventPayload
{
public:
    std::string initializeTime;
    std::string loginTime;
    std::string verifyTime;
    std::string getDataTime;
    int32_t isInstallFacebook = 0;
};

// The asset-change window's argument: which asset changed, by how much and why (not sent on the bus).
class AssetChangeArgs : public EventPayload
{
public:
    int32_t m_ChangeNuml = 0;
    int32_t m_surplus = 0;
    AssetTypes m_AssetTypes{};
    AssetSource m_AssetSource{};
    AssetAddOrReduce m_AssetAddOrReduce{};
    int32_t intValue = 0;
    std::string showNum;
    int32_t stamina = 0;
    int32_t diamond = 0;
    std::function<void()> closeAction;

    // `amount` of `type` added from `source`, leaving the player `surplus`; `levelId` is the level played.
    static AssetChangeArgs Added(AssetTypes type, AssetSource source, int32_t amount, int32_t surplus,
                                 int32_t levelId = 0)
    {
        AssetChangeArgs args;
        args.m_ChangeNuml = amount;
        args.m_surplus = surplus;
        args.m_AssetTypes = type;
        args.m_AssetSource = source;
        args.m_AssetAddOrReduce = AssetAddOrReduce::Add;
        args.intValue = levelId;
        return args;
    }
};

} // namespace game
