#include "game/model/PlayerModel.h"

#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/config/Const.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventName.h"
#include "game/model/StoredValues.h"
#include "game/model/TaskModel.h"
#include "game/model/UtilTools.h"
#include "game/model/WeaponModel.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

const engine::DateTime kNoVideoYet(2020, 4, 20);

std::int32_t Max1(std::int32_t id)
{
    return id > 1 ? id : 1;
}

std::int64_t WholeSecondsSince(const engine::DateTime& from, const engine::DateTime& to)
{
    return static_cast<std::int64_t>(std::trunc(engine::DateTime::SecondsBetween(from, to)));
}

} // namespace

PlayerModel::PlayerModel()
{
    const engine::DateTime now = engine::DateTime::Now();
    m_CurrentDay = UtilTools::ToTimeYYYYMMDD(now);

    m_Gold = StoredValues::GetDecimal(kGoldKey, Decimal(Const::Default_Gold));
    m_Diamond = engine::PlayerPrefs::GetInt(kDiamondKey, Const::Default_Diamond);
    m_Stamina = engine::PlayerPrefs::GetInt(kStaminaKey, Const::Default_Stamina);
    m_LastTime = StoredValues::GetDateTime(kLastTimeKey, now);
    m_LastVideoTime = StoredValues::GetDateTime(kLastVideoTimeKey, kNoVideoYet);
    m_LastZhuanPanVideoTime = StoredValues::GetDateTime(kLastZhuanPanVideoTimeKey, kNoVideoYet);
    m_Box_Num = LoadDaily(kBoxNumDaily);
    m_ShowTryWeaponNum = LoadDaily(kShowTryWeaponNumDaily);
    m_AcceleratedNum = LoadDaily(kAcceleratedNumDaily);
    m_AcceleratedNumReward =
        StoredValues::GetBool(StoredValues::DailyKey(m_CurrentDay, kAcceleratedNumRewardDaily), false);
    m_StaminaAdTime = LoadDaily(kStaminaAdTimeDaily);
    m_ZhuanPanAdNum = LoadDaily(kZhuanPanAdNumDaily);
    m_FreeVideoNum = LoadDaily(kFreeVideoNumDaily);
    m_FreeBoxLocked = StoredValues::GetBool(kFreeBoxLockedKey, true);
    RecoverTime = Const::Default_RecoverTime;

    LoadGiftBoxes();

    m_AcceleratedTime = engine::PlayerPrefs::GetInt(kAcceleratedTimeKey, 0);
    m_HeChengUpNum = engine::PlayerPrefs::GetInt(kHeChengUpNumKey, 0);
    m_HeChengUpNumOneDay = LoadDaily(kHeChengUpNumKey);
    m_GuideGetFreeBox = StoredValues::GetBool(kGuideGetFreeBoxKey, false);
    m_GuideHechengBtn = StoredValues::GetBool(kGuideHechengBtnKey, false);
    m_GuideHecheng = StoredValues::GetBool(kGuideHechengKey, false);
    m_GuideHechengBtn_second = StoredValues::GetBool(kGuideHechengBtnSecondKey, false);
    m_GuideHecheng_second = StoredValues::GetBool(kGuideHechengSecondKey, false);

    m_AcceleratedRewardNun = m_AcceleratedTime <= 0 ? 1 : Const::Default_AcceleratedRewardNun;

    SetRecoverTime();
}

void PlayerModel::LoadGiftBoxes()
{
    m_GiftBoxNum = engine::PlayerPrefs::GetInt(kGiftBoxNumKey, 0);
    const std::size_t count = static_cast<std::size_t>(std::max(m_GiftBoxNum, 0));
    m_GiftBoxWeaponIds = StoredValues::GetIntList(kGiftBoxWeaponIdsKey, {});
    // One id per waiting box: extra ids are dropped, and boxes without one hold
    // gun 0 as after an install that stored no list.
    m_GiftBoxWeaponIds.resize(count, 0);
}

void PlayerModel::StoreInt(std::int32_t& field, std::string_view key, std::int32_t value)
{
    field = value;
    engine::PlayerPrefs::SetInt(key, value);
}

void PlayerModel::StoreFlag(bool& field, std::string_view key, bool value)
{
    field = value;
    StoredValues::SetBool(key, value);
}

void PlayerModel::StoreDaily(std::int32_t& field, std::string_view name, std::int32_t value)
{
    StoreInt(field, StoredValues::DailyKey(m_CurrentDay, name), value);
}

std::int32_t PlayerModel::LoadDaily(std::string_view name) const
{
    return engine::PlayerPrefs::GetInt(StoredValues::DailyKey(m_CurrentDay, name), 0);
}

void PlayerModel::SetGold(const Decimal& gold)
{
    m_Gold = gold;
    StoredValues::SetDecimal(kGoldKey, gold);
}

void PlayerModel::SetDiamond(std::int32_t diamond)
{
    StoreInt(m_Diamond, kDiamondKey, diamond);
}

void PlayerModel::SetStamina(std::int32_t stamina)
{
    StoreInt(m_Stamina, kStaminaKey, stamina);
}

void PlayerModel::SetStartTime(const engine::DateTime& time)
{
    m_LastTime = time;
    StoredValues::SetDateTime(kLastTimeKey, time);
}

void PlayerModel::SetAcceleratedNumReward(bool value)
{
    StoreFlag(m_AcceleratedNumReward, StoredValues::DailyKey(m_CurrentDay, kAcceleratedNumRewardDaily),
              value);
}

void PlayerModel::SetGiftBoxWeaponIds(std::vector<std::int32_t> ids)
{
    m_GiftBoxWeaponIds = std::move(ids);
    StoredValues::SetIntList(kGiftBoxWeaponIdsKey, m_GiftBoxWeaponIds);
}

void PlayerModel::SetLastVideoTime(const engine::DateTime& time)
{
    m_LastVideoTime = time;
    StoredValues::SetDateTime(kLastVideoTimeKey, time);
}

void PlayerModel::SetLastZhuanPanVideoTime(const engine::DateTime& time)
{
    m_LastZhuanPanVideoTime = time;
    StoredValues::SetDateTime(kLastZhuanPanVideoTimeKey, time);
}

bool PlayerModel::GetGold(const Decimal& amount)
{
    if (m_Gold < amount) {
        return false;
    }
    SetGold(m_Gold - amount);
    return true;
}

void PlayerModel::AddGold(const Decimal& amount)
{
    SetGold(m_Gold + amount);
}

bool PlayerModel::GetDiamond(std::int32_t n)
{
    if (m_Diamond < n) {
        return false;
    }
    SetDiamond(m_Diamond - n);
    Dispatcher::Instance().Notify(EventName::UI_UpdateDiamond);
    return true;
}

void PlayerModel::AddDiamond(std::int32_t n)
{
    SetDiamond(m_Diamond + n);
    TaskModel::Instance().AddDiamond(n);
}

bool PlayerModel::GetStamina(std::int32_t n)
{
    if (m_Stamina < n) {
        return false;
    }
    SetStartTime(engine::DateTime::Now());
    SetStamina(m_Stamina - n);
    return true;
}

void PlayerModel::AddStamina(std::int32_t n)
{
    SetStamina(m_Stamina + n);
}

void PlayerModel::SetRecoverTime()
{
    const std::int32_t limit = Const::Default_RevertStamina;
    if (m_Stamina >= limit) {
        return;
    }
    const engine::DateTime now = engine::DateTime::Now();
    const std::int64_t elapsed = WholeSecondsSince(m_LastTime, now);
    if (elapsed < 0) {
        // The clock was set back before the period began: nothing is regained and
        // the period starts again.
        Compensation = 0;
        SetStartTime(now);
        return;
    }
    const std::int64_t period = std::max(RecoverTime, 1);
    const std::int64_t regained = elapsed / period;
    if (m_Stamina + regained < limit) {
        SetStamina(static_cast<std::int32_t>(m_Stamina + regained));
        SetStartTime(now);
        Compensation = static_cast<std::int32_t>(elapsed % period);
    } else {
        SetStamina(limit);
        Compensation = 0;
        SetStartTime(now);
    }
}

std::vector<std::int32_t> PlayerModel::GiftBoxRewardIds(std::int32_t m)
{
    if (m == 5 || m == 6) {
        return {1, 1, 1, 2, 2, 2};
    }
    if (m >= 7 && m <= 19) {
        // Both draws come before any id is chosen: the first decides the fifth id,
        // the second the sixth.
        const int fifth = engine::Random::Range(0, 10);
        const int sixth = engine::Random::Range(0, 10);
        return {m - 5, m - 5, m - 5, Max1(m - 7), fifth < 5 ? m - 6 : m - 5, sixth < 5 ? m - 6 : m - 5};
    }
    if (m >= 20 && m <= 29) {
        return {m - 5, m - 5, m - 6, m - 7, m - 7, m - 7};
    }
    if (m >= 30 && m <= 37) {
        return {m - 5, m - 6, m - 6, m - 7, m - 8, m - 8};
    }
    return {Max1(m - 5), Max1(m - 6), Max1(m - 7), Max1(m - 8), Max1(m - 8), Max1(m - 8)};
}

void PlayerModel::GetGiftBox(std::int32_t giftType)
{
    std::int32_t boxes = 0;
    std::vector<std::int32_t> ids;
    switch (giftType) {
    case 1:
        boxes = Const::Default_GiftBoxNum;
        ids = GiftBoxRewardIds(WeaponModel::Instance().GetUnlockedMaxWeapon());
        break;
    case 2:
        boxes = 3;
        ids.assign(3, Max1(WeaponModel::Instance().GetUnlockedMaxWeapon() - 4));
        break;
    case 3:
        boxes = 6;
        ids = {1, 1, 1, 2, 2, 2};
        break;
    default:
        return;
    }
    std::vector<std::int32_t> all = m_GiftBoxWeaponIds;
    all.insert(all.end(), ids.begin(), ids.end());
    SetGiftBoxWeaponIds(std::move(all));
    SetGiftBoxNum(m_GiftBoxNum + boxes);
}

std::int32_t PlayerModel::GetGiftBoxWeaponID()
{
    if (m_GiftBoxWeaponIds.empty()) {
        engine::Log::Error("PlayerModel::GetGiftBoxWeaponID: no gift box is "
                           "waiting; check GiftBoxNum first");
        return 0;
    }
    std::vector<std::int32_t> rest(m_GiftBoxWeaponIds.begin() + 1, m_GiftBoxWeaponIds.end());
    const std::int32_t id = m_GiftBoxWeaponIds.front();
    SetGiftBoxWeaponIds(std::move(rest));
    return id;
}

} // namespace game
