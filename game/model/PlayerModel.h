#pragma once

#include "engine/core/DateTime.h"
#include "game/core/Decimal.h"
#include "game/core/Singleton.h"
#include "game/model/Safebox.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Everything the player owns: coins, diamonds, stamina and its recovery, the speed boost, waiting gift boxes,
// today's counters, the board guides and the safebox. Loads from the store when first used (regaining the
// stamina recovered while the game was closed) and stores each value in the setter that changes it. Daily
// values live under the day of this run ("yyyy-MM-dd") followed by their name, so a new day starts them
// again from their defaults.
class PlayerModel : public Singleton<PlayerModel>
{
public:
    // The game uses Instance(); tests may build one to read back what another stored.
    PlayerModel();

    const std::string& CurrentDay() const { return m_CurrentDay; }

    const Decimal& Gold() const { return m_Gold; }
    void SetGold(const Decimal& gold);
    std::int32_t Diamond() const { return m_Diamond; }
    void SetDiamond(std::int32_t diamond);
    std::int32_t Stamina() const { return m_Stamina; }
    void SetStamina(std::int32_t stamina);
    // The start of the current stamina recovery period.
    const engine::DateTime& StartTime() const { return m_LastTime; }
    void SetStartTime(const engine::DateTime& time);

    // Today's counters.
    std::int32_t Box_Num() const { return m_Box_Num; }
    void SetBox_Num(std::int32_t value) { StoreDaily(m_Box_Num, kBoxNumDaily, value); }
    std::int32_t ShowTryWeaponNum() const { return m_ShowTryWeaponNum; }
    void SetShowTryWeaponNum(std::int32_t value)
    {
        StoreDaily(m_ShowTryWeaponNum, kShowTryWeaponNumDaily, value);
    }
    std::int32_t AcceleratedNum() const { return m_AcceleratedNum; }
    void SetAcceleratedNum(std::int32_t value) { StoreDaily(m_AcceleratedNum, kAcceleratedNumDaily, value); }
    bool AcceleratedNumReward() const { return m_AcceleratedNumReward; }
    void SetAcceleratedNumReward(bool value);
    std::int32_t StaminaAdTime() const { return m_StaminaAdTime; }
    void SetStaminaAdTime(std::int32_t value) { StoreDaily(m_StaminaAdTime, kStaminaAdTimeDaily, value); }
    std::int32_t HeChengUpNumOneDay() const { return m_HeChengUpNumOneDay; }
    void SetHeChengUpNumOneDay(std::int32_t value)
    {
        StoreDaily(m_HeChengUpNumOneDay, kHeChengUpNumKey, value);
    }
    std::int32_t ZhuanPanAdNum() const { return m_ZhuanPanAdNum; }
    void SetZhuanPanAdNum(std::int32_t value) { StoreDaily(m_ZhuanPanAdNum, kZhuanPanAdNumDaily, value); }
    std::int32_t FreeVideoNum() const { return m_FreeVideoNum; }
    void SetFreeVideoNum(std::int32_t value) { StoreDaily(m_FreeVideoNum, kFreeVideoNumDaily, value); }

    // Merge-up rewards taken in total.
    std::int32_t HeChengUpNum() const { return m_HeChengUpNum; }
    void SetHeChengUpNum(std::int32_t value) { StoreInt(m_HeChengUpNum, kHeChengUpNumKey, value); }
    // Seconds of speed boost left, and the boost value in force (not stored).
    std::int32_t AcceleratedTime() const { return m_AcceleratedTime; }
    void SetAcceleratedTime(std::int32_t value) { StoreInt(m_AcceleratedTime, kAcceleratedTimeKey, value); }
    std::int32_t AcceleratedRewardNun() const { return m_AcceleratedRewardNun; }
    void SetAcceleratedRewardNun(std::int32_t value) { m_AcceleratedRewardNun = value; }

    // Gift boxes waiting and the gun inside each, oldest first.
    std::int32_t GiftBoxNum() const { return m_GiftBoxNum; }
    void SetGiftBoxNum(std::int32_t value) { StoreInt(m_GiftBoxNum, kGiftBoxNumKey, value); }
    const std::vector<std::int32_t>& GiftBoxWeaponIds() const { return m_GiftBoxWeaponIds; }
    void SetGiftBoxWeaponIds(std::vector<std::int32_t> ids);

    const engine::DateTime& LastVideoTime() const { return m_LastVideoTime; }
    void SetLastVideoTime(const engine::DateTime& time);
    const engine::DateTime& LastZhuanPanVideoTime() const { return m_LastZhuanPanVideoTime; }
    void SetLastZhuanPanVideoTime(const engine::DateTime& time);

    bool FreeBoxLocked() const { return m_FreeBoxLocked; }
    void SetFreeBoxLocked(bool value) { StoreFlag(m_FreeBoxLocked, kFreeBoxLockedKey, value); }
    bool GuideGetFreeBox() const { return m_GuideGetFreeBox; }
    void SetGuideGetFreeBox(bool value) { StoreFlag(m_GuideGetFreeBox, kGuideGetFreeBoxKey, value); }
    bool GuideHechengBtn() const { return m_GuideHechengBtn; }
    void SetGuideHechengBtn(bool value) { StoreFlag(m_GuideHechengBtn, kGuideHechengBtnKey, value); }
    bool GuideHecheng() const { return m_GuideHecheng; }
    void SetGuideHecheng(bool value) { StoreFlag(m_GuideHecheng, kGuideHechengKey, value); }
    bool GuideHechengBtn_Second() const { return m_GuideHechengBtn_second; }
    void SetGuideHechengBtn_Second(bool value)
    {
        StoreFlag(m_GuideHechengBtn_second, kGuideHechengBtnSecondKey, value);
    }
    bool GuideHecheng_Second() const { return m_GuideHecheng_second; }
    void SetGuideHecheng_Second(bool value)
    {
        StoreFlag(m_GuideHecheng_second, kGuideHechengSecondKey, value);
    }

    // The first merge-up of this run has not been offered yet (not stored).
    bool FristUpHeCheng() const { return m_FristUpHeCheng; }
    void SetFristUpHeCheng(bool value) { m_FristUpHeCheng = value; }

    game::Safebox& Safebox() { return m_Safebox; }
    const game::Safebox& Safebox() const { return m_Safebox; }

    // Spends `amount` coins when there are enough (true); otherwise changes nothing (false).
    [[nodiscard]] bool GetGold(const Decimal& amount);
    // Adds coins; callers refresh the coin display.
    void AddGold(const Decimal& amount);
    // Spends `n` diamonds when there are enough and sends "UI_UpdateDiamond" (true); otherwise false.
    [[nodiscard]] bool GetDiamond(std::int32_t n);
    // Adds diamonds and counts them for the daily tasks.
    void AddDiamond(std::int32_t n);
    // Spends `n` stamina when there is enough (true), starting a new recovery period now.
    [[nodiscard]] bool GetStamina(std::int32_t n);
    // Adds stamina without an upper bound.
    void AddStamina(std::int32_t n);
    // Regains the stamina recovered since `StartTime` while the game was closed, up to the recovery limit,
    // and keeps the seconds of the unfinished period in `Compensation`.
    void SetRecoverTime();
    // Adds the gift boxes of one grant (1 a gift-box reward, 2 the speed-boost claim, 3 the board's supply
    // button; any other type adds none) with their guns, chosen by the highest unlocked gun.
    void GetGiftBox(std::int32_t giftType);
    // Takes the oldest waiting gift box's gun id off the list; callers check `GiftBoxNum` first.
    std::int32_t GetGiftBoxWeaponID();

    // Seconds per regained stamina point, and the seconds of the current period that passed before this
    // start.
    std::int32_t RecoverTime = 0;
    std::int32_t Compensation = 0;
    // The coins-per-second label as last shown.
    std::string Out_Gold;

private:
    // The stored keys, each written once for its read and its write. A *Daily name is the day's part of a
    // key that StoredValues::DailyKey puts after the day; "m_HeChengUpNum" is both a total and a daily count.
    static constexpr std::string_view kGoldKey = "m_Gold";
    static constexpr std::string_view kDiamondKey = "m_Diamond";
    static constexpr std::string_view kStaminaKey = "m_Stamina";
    static constexpr std::string_view kLastTimeKey = "m_LastTime";
    static constexpr std::string_view kLastVideoTimeKey = "ADSlastVideoTime";
    static constexpr std::string_view kLastZhuanPanVideoTimeKey = "ADSlastZhuanPanVideoTime";
    static constexpr std::string_view kBoxNumDaily = "m_Box_Num";
    static constexpr std::string_view kShowTryWeaponNumDaily = "m_ShowTryWeaponNum";
    static constexpr std::string_view kAcceleratedNumDaily = "m_AcceleratedNum";
    static constexpr std::string_view kAcceleratedNumRewardDaily = "m_AcceleratedNumReward";
    static constexpr std::string_view kStaminaAdTimeDaily = "m_StaminaAdTime";
    static constexpr std::string_view kZhuanPanAdNumDaily = "m_ZhuanPanAdNum";
    static constexpr std::string_view kFreeVideoNumDaily = "m_FreeVideoNum";
    static constexpr std::string_view kFreeBoxLockedKey = "m_FreeBoxLocked_PlayerModel";
    static constexpr std::string_view kAcceleratedTimeKey = "m_AcceleratedTime";
    static constexpr std::string_view kHeChengUpNumKey = "m_HeChengUpNum";
    static constexpr std::string_view kGuideGetFreeBoxKey = "m_GuideGetFreeBox_PlayerModel";
    static constexpr std::string_view kGuideHechengBtnKey = "m_GuideHechengBtn_PlayerModel";
    static constexpr std::string_view kGuideHechengKey = "m_GuideHecheng_PlayerModel";
    static constexpr std::string_view kGuideHechengBtnSecondKey = "m_GuideHechengBtn_second_PlayerModel";
    static constexpr std::string_view kGuideHechengSecondKey = "m_GuideHecheng_second_PlayerModel";
    static constexpr std::string_view kGiftBoxNumKey = "m_GiftBoxNum";
    static constexpr std::string_view kGiftBoxWeaponIdsKey = "m_GiftBoxWeaponIds";

    static void StoreInt(std::int32_t& field, std::string_view key, std::int32_t value);
    static void StoreFlag(bool& field, std::string_view key, bool value);
    void StoreDaily(std::int32_t& field, std::string_view name, std::int32_t value);
    std::int32_t LoadDaily(std::string_view name) const;
    void LoadGiftBoxes();
    // The six gun ids of a gift-box reward when `maxWeapon` is the highest unlocked gun.
    static std::vector<std::int32_t> GiftBoxRewardIds(std::int32_t maxWeapon);

    game::Safebox m_Safebox;
    std::string m_CurrentDay;
    Decimal m_Gold;
    std::int32_t m_Diamond = 0;
    std::int32_t m_Stamina = 0;
    engine::DateTime m_LastTime;
    std::int32_t m_Box_Num = 0;
    std::int32_t m_ShowTryWeaponNum = 0;
    std::int32_t m_AcceleratedNum = 0;
    bool m_AcceleratedNumReward = false;
    std::int32_t m_StaminaAdTime = 0;
    std::int32_t m_HeChengUpNum = 0;
    std::int32_t m_HeChengUpNumOneDay = 0;
    std::int32_t m_AcceleratedTime = 0;
    std::int32_t m_AcceleratedRewardNun = 1;
    std::int32_t m_GiftBoxNum = 0;
    std::vector<std::int32_t> m_GiftBoxWeaponIds;
    std::int32_t m_ZhuanPanAdNum = 0;
    std::int32_t m_FreeVideoNum = 0;
    engine::DateTime m_LastVideoTime;
    engine::DateTime m_LastZhuanPanVideoTime;
    bool m_FreeBoxLocked = true;
    bool m_GuideGetFreeBox = false;
    bool m_GuideHechengBtn = false;
    bool m_GuideHecheng = false;
    bool m_GuideHechengBtn_second = false;
    bool m_GuideHecheng_second = false;
    bool m_FristUpHeCheng = true;
};

} // namespace game
