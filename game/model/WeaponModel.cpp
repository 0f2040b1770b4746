#include "game/model/WeaponModel.h"

#include "engine/core/RandomSource.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/config/TableError.h"
#include "game/config/WeaponData.h"
#include "game/model/StoredValues.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

constexpr std::string_view kCurrentWeaponKey = "m_CurrentWeaponID";
constexpr std::string_view kIdleBuyWeaponKey = "m_CurrentIdleBuyWeaponID";
constexpr std::string_view kBuyTimeKey = "m_BuyTime_WeaponModel";
constexpr std::string_view kBuyGoldKey = "m_BuyGold";
constexpr std::string_view kBoardKey = "m_IdleWeaponIDs";
constexpr std::string_view kIndexKey = "m_Index";

// The buy cycle never holds more than this many guns: the sixth added pushes out the smallest.
constexpr std::size_t kCycleLimit = 6;

Decimal MoneyCell(const WeaponData& table, int32_t id, std::string_view column, const std::string& text)
{
    if (auto value = Decimal::TryParse(text)) {
        return *value;
    }
    throw TableError(table.FileName() + ": row " + std::to_string(id) + ", column " + std::string(column) +
                     ": '" + text + "' is not a decimal number");
}

} // namespace

Weapon::Weapon(const WeaponData& table, int32_t id)
    : m_ID(id), m_Weaponlevel(id), m_WeaponName(table.GetWeaponName(id)), m_GunModel(table.GetGunModel(id)),
      m_WeaponType(static_cast<game::WeaponType>(table.GetType(id))),
      m_Buy_Diamond(table.GetPrice_Diamond(id)), m_Buy_Add_Diamond(table.GetAdd_Diamond(id)),
      m_Sell_Gold(MoneyCell(table, id, "SellGold", table.GetSellGold(id))),
      m_OutPut_Gold(MoneyCell(table, id, "OutPut_Gold", table.GetOutPut_Gold(id))),
      m_Out_Show_Gold(m_OutPut_Gold + m_OutPut_Gold / 2),
      m_Output_Gold_Second(MoneyCell(table, id, "Output_Gold_Second", table.GetOutput_Gold_Second(id))),
      m_Interval(table.GetInterval(id)), m_Damage(table.GetDamage(id)), m_Magazine(table.GetMagazineSize(id)),
      m_FireRate(table.GetFiringRate(id)), m_Stability(static_cast<float>(table.GetAccuracy(id))),
      m_ShowDamage(table.GetShowDamage(id))
{
    const Decimal tablePrice = MoneyCell(table, id, "Price_Gold", table.GetPrice_Gold(id));
    m_Locked = StoredValues::GetBool(Key("m_Locked", id), true);
    m_Buy_Gold = StoredValues::GetDecimal(Key("m_Buy_Gold", id), tablePrice);
    m_Buy_Time_ByDiamond = engine::PlayerPrefs::GetInt(Key("m_Buy_Time_ByDiamond", id), 0);
    m_Buy_Time_ByGold = engine::PlayerPrefs::GetInt(Key("m_Buy_Time_ByGold", id), 0);
}

std::string Weapon::Key(std::string_view name, int32_t id)
{
    return std::string(name) + std::to_string(id);
}

void Weapon::SetLocked(bool locked)
{
    m_Locked = locked;
    StoredValues::SetBool(Key("m_Locked", m_ID), locked);
}

void Weapon::SetBuy_Gold(const Decimal& price)
{
    m_Buy_Gold = price;
    StoredValues::SetDecimal(Key("m_Buy_Gold", m_ID), price);
}

void Weapon::SetBuy_Time_ByDiamond(int32_t count)
{
    m_Buy_Time_ByDiamond = count;
    engine::PlayerPrefs::SetInt(Key("m_Buy_Time_ByDiamond", m_ID), count);
}

void Weapon::SetBuy_Time_ByGold(int32_t count)
{
    m_Buy_Time_ByGold = count;
    engine::PlayerPrefs::SetInt(Key("m_Buy_Time_ByGold", m_ID), count);
}

WeaponModel::WeaponModel() : WeaponModel(WeaponData()) {}

WeaponModel::WeaponModel(const WeaponData& table)
{
    const int32_t count = table.GetDataNum();
    m_WeaponList.reserve(static_cast<std::size_t>(count));
    for (int32_t id = 1; id <= count; ++id) {
        m_WeaponList.emplace_back(table, id);
    }
    if (m_WeaponList.empty()) {
        throw TableError(table.FileName() + ": the gun catalogue has no rows");
    }
    UnlockedCar(1);
    m_CurrentWeaponID = engine::PlayerPrefs::GetInt(kCurrentWeaponKey, 1);
    m_CurrentIdleBuyWeaponID = engine::PlayerPrefs::GetInt(kIdleBuyWeaponKey, 1);
    m_BuyTime = engine::PlayerPrefs::GetInt(kBuyTimeKey, 0);
    m_BuyGold = StoredValues::GetDecimal(kBuyGoldKey, 100);
    m_Index = engine::PlayerPrefs::GetInt(kIndexKey, 0);
    LoadBoard();
    UpdateWeaponShopType();
}

void WeaponModel::LoadBoard()
{
    const std::string text = engine::PlayerPrefs::GetString(kBoardKey, kDefaultBoard);
    auto ids = StoredValues::SplitInts(text);
    if (!ids || ids->empty()) {
        // The run stops on it like on any other damaged value, before a merge could save a board over it.
        StoredValues::FailUnreadable(kBoardKey, text, "the board's gun ids joined by \",\"");
    }
    m_IdleWeaponIDs = std::move(*ids);
}

Weapon& WeaponModel::GetWeaponById(int32_t id)
{
    return const_cast<Weapon&>(std::as_const(*this).GetWeaponById(id));
}

const Weapon& WeaponModel::GetWeaponById(int32_t id) const
{
    if (id < 1 || id > WeaponCount()) {
        throw std::out_of_range("no gun of id " + std::to_string(id) + " (the catalogue holds 1 to " +
                                std::to_string(WeaponCount()) + ")");
    }
    return m_WeaponList[static_cast<std::size_t>(id - 1)];
}

void WeaponModel::SetBuyTime(int32_t count)
{
    const Decimal price = BoardPrice(count);
    m_BuyTime = count;
    engine::PlayerPrefs::SetInt(kBuyTimeKey, count);
    m_BuyGold = price;
    StoredValues::SetDecimal(kBuyGoldKey, m_BuyGold);
}

int32_t WeaponModel::GetIdleWeaponID(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_IdleWeaponIDs.size())) {
        throw std::out_of_range("no board slot " + std::to_string(index) + " (the board has " +
                                std::to_string(m_IdleWeaponIDs.size()) + ")");
    }
    return m_IdleWeaponIDs[static_cast<std::size_t>(index)];
}

void WeaponModel::SetIdleWeaponID(int32_t index, int32_t id)
{
    GetIdleWeaponID(index);
    m_IdleWeaponIDs[static_cast<std::size_t>(index)] = id;
    StoredValues::SetIntList(kBoardKey, m_IdleWeaponIDs);
}

bool WeaponModel::GetHasWeaponID(int32_t id, int32_t n) const
{
    const auto count = std::count_if(m_IdleWeaponIDs.begin(), m_IdleWeaponIDs.end(),
                                     [id](int32_t slot) { return slot >= id; });
    return count >= n;
}

int32_t WeaponModel::GetUnlockedMaxWeapon() const
{
    for (auto it = m_WeaponList.rbegin(); it != m_WeaponList.rend(); ++it) {
        if (!it->Locked()) {
            return it->ID();
        }
    }
    return 0;
}

void WeaponModel::UnlockedCar(int32_t id)
{
    GetWeaponById(id).SetLocked(false);
}

void WeaponModel::SetCurrentWeaponByID(int32_t id)
{
    GetWeaponById(id);
    m_CurrentWeaponID = id;
    engine::PlayerPrefs::SetInt(kCurrentWeaponKey, id);
}

bool WeaponModel::SetWeaponByID(int32_t id)
{
    if (id < 1 || id > WeaponCount()) {
        return false;
    }
    m_CurrentWeaponID = id;
    return true;
}

void WeaponModel::UpdateWeaponShopType()
{
    const int32_t a = GetUnlockedMaxWeapon();
    for (Weapon& weapon : m_WeaponList) {
        const int32_t i = weapon.ID();
        game::WeaponShopType type = game::WeaponShopType::NoThing;
        if (a >= 5) {
            if (i > a) {
                type = game::WeaponShopType::NoThing;
            } else if (i > a - 2) {
                type = game::WeaponShopType::ShowInfo;
            } else if (i > a - 5) {
                type = i >= 4 ? game::WeaponShopType::Diamond : game::WeaponShopType::Gold;
            } else {
                type = game::WeaponShopType::Gold;
            }
        } else if (a == 4) {
            type = i <= 2 ? game::WeaponShopType::Gold : game::WeaponShopType::NoThing;
        } else {
            type = i == 1 ? game::WeaponShopType::Gold : game::WeaponShopType::NoThing;
        }
        weapon.m_WeaponShopType = type;
    }
}

void WeaponModel::UpdatemCurrentIdleBuyWeapon()
{
    SetBuyTime(m_BuyTime + 1);
    const int32_t a = GetUnlockedMaxWeapon();
    if (a > 2) {
        const int32_t b = std::max(a - 4, 1);
        m_CurrentIdleBuyWeaponID = GetHasWeaponID(a - 2, 2) ? NextCycleWeapon(b) : b;
    }
    engine::PlayerPrefs::SetInt(kIdleBuyWeaponKey, m_CurrentIdleBuyWeaponID);
    CurrentIdleBuyWeapon().SetBuy_Gold(m_BuyGold);
}

// Adds the guns `newest` down to 1 that the cycle lacks (keeping at most five), reshuffles it when one was
// pushed out, and moves one position on.
int32_t WeaponModel::NextCycleWeapon(int32_t newest)
{
    bool removed = false;
    for (int32_t c = newest; c >= 1; --c) {
        if (std::find(m_WeaponCycle.begin(), m_WeaponCycle.end(), c) != m_WeaponCycle.end()) {
            continue;
        }
        m_WeaponCycle.push_back(c);
        if (m_WeaponCycle.size() == kCycleLimit) {
            m_WeaponCycle.erase(std::min_element(m_WeaponCycle.begin(), m_WeaponCycle.end()));
            removed = true;
        }
    }
    if (removed) {
        m_WeaponCycle = RandomSortList(m_WeaponCycle);
    }
    // A position the store gave outside the cycle (only ever 0 is written) starts it from the front.
    const auto size = static_cast<int32_t>(m_WeaponCycle.size());
    m_Index = m_Index >= 0 && m_Index < size - 1 ? m_Index + 1 : 0;
    // The position is kept for this run only: every start rebuilds the cycle from position 0.
    engine::PlayerPrefs::SetInt(kIndexKey, 0);
    return m_WeaponCycle[static_cast<std::size_t>(m_Index)];
}

std::vector<int32_t> WeaponModel::RandomSortList(const std::vector<int32_t>& list)
{
    std::vector<int32_t> sorted;
    sorted.reserve(list.size());
    for (int32_t value : list) {
        const int position = engine::Random::Range(0, static_cast<int>(sorted.size()) + 1);
        sorted.insert(sorted.begin() + position, value);
    }
    return sorted;
}

Decimal WeaponModel::BoardPrice(int32_t count)
{
    // Past about a thousand purchases the price leaves the money range (and the float power overflows
    // soon after); it then stays at the largest amount, so a purchase never fails halfway through.
    try {
        return Decimal::Truncate(FloatPow(1.0629f, count + 1) * 244);
    } catch (const DecimalOverflowError&) {
        return Decimal::MaxValue();
    }
}

Decimal WeaponModel::FloatPow(float base, int32_t exponent)
{
    // As single-precision power functions do: the power in double, rounded once to float.
    const auto power = static_cast<float>(std::pow(static_cast<double>(base), exponent));
    return Decimal(power);
}

} // namespace game
