#include "game/net/GameInfoData.h"

#include "game/model/ExtendTool.h"
#include "game/model/PlayerModel.h"
#include "game/model/ProductModel.h"
#include "game/model/UserModel.h"
#include "game/model/UtilTools.h"
#include "game/model/WeaponModel.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

std::int32_t FlagOff(bool flag)
{
    return flag ? 0 : 1;
}

void FillFromPlayer(GameInfoData& data, const PlayerModel& player)
{
    data.CurrentDay = player.CurrentDay();
    data.Gold = player.Gold();
    data.STR_GOLD = ExtendTool::GetFormatCoin(player.Gold());
    data.Diamond = player.Diamond();
    data.Stamina = player.Stamina();
    data.LastTime = player.StartTime();
    data.AN = player.AcceleratedNum();
    data.AR = FlagOff(player.AcceleratedNumReward());
    data.HN = player.HeChengUpNum();
    data.AT = player.AcceleratedTime();
    data.GN = player.GiftBoxNum();
    data.GB = FlagOff(player.GuideGetFreeBox());
    data.GuideHechengBtn = FlagOff(player.GuideHechengBtn());
    data.GuideHecheng = FlagOff(player.GuideHecheng());
    data.Out_Gold = player.Out_Gold;
    const Safebox& safebox = player.Safebox();
    data.SafeBoxLocked = FlagOff(safebox.Locked());
    data.BoxDiamond = safebox.Diamond();
    data.VanishTime = safebox.VanishTime();
    data.SafeBoxTYPE = safebox.SafeBoxTYPE();
}

} // namespace

GameInfoData GameInfoData::Make()
{
    GameInfoData data;
    const UserModel& user = UserModel::Instance();
    data.TimeStamp = std::to_string(UtilTools::GetTimestamp());
    data.RemoveAds = user.RemoveAds();
    data.CrateTime = user.CrateTime.ToString();
    data.LastOpenTime = engine::DateTime::Now().ToString();
    data.VideoNum = user.VideoNum();
    FillFromPlayer(data, PlayerModel::Instance());
    const WeaponModel& weapons = WeaponModel::Instance();
    data.CID = weapons.CurrentWeaponID();
    data.CBID = weapons.CurrentIdleBuyWeaponID();
    data.BT = weapons.BuyTime();
    data.BG = weapons.BuyGold();
    data.GiftShoped = FlagOff(ProductModel::Instance().GiftShoped());
    return data;
}

std::string GameInfoData::ToJson() const
{
    nlohmann::ordered_json json;
    json["STR_GOLD"] = STR_GOLD;
    json["Diamond"] = Diamond;
    json["Stamina"] = Stamina;
    json["AN"] = AN;
    json["AR"] = AR;
    json["HN"] = HN;
    json["AT"] = AT;
    json["GN"] = GN;
    json["GIds"] = GIds;
    json["GB"] = GB;
    json["GuideHechengBtn"] = GuideHechengBtn;
    json["GuideHecheng"] = GuideHecheng;
    json["IsIAP"] = IsIAP;
    json["Out_Gold"] = Out_Gold;
    json["SafeBoxLocked"] = SafeBoxLocked;
    json["BoxDiamond"] = BoxDiamond;
    json["SafeBoxTYPE"] = SafeBoxTYPE;
    json["CID"] = CID;
    json["CBID"] = CBID;
    json["BT"] = BT;
    json["GiftShoped"] = GiftShoped;
    return json.dump();
}

} // namespace game
