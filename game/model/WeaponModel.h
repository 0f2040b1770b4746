#pragma once

#include "game/config/WeaponType.h"
#include "game/core/Decimal.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class WeaponData;

// How the gun shop offers a gun, decided by the highest unlocked gun.
enum class WeaponShopType : int32_t
{
    Gold = 0,
    Diamond = 1,
    ShowInfo = 2, // shown, not for sale
    NoThing = 3,  // not revealed yet
};

// One gun of the catalogue: its row of "WeaponData.txt" and its stored purchase state (locked flag, coin
// price, purchase counts). The setters of the stored values write the store at once.
class Weapon
{
public:
    // Reads row `id` of the table and the gun's stored keys; a money cell that is not a decimal number
    // raises TableError naming the file, row and column.
    Weapon(const WeaponData& table, int32_t id);
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;
    Weapon(Weapon&&) = default;
    Weapon& operator=(Weapon&&) = default;

    int32_t ID() const { return m_ID; }
    int32_t Weaponlevel() const { return m_Weaponlevel; }
    const std::string& WeaponName() const { return m_WeaponName; }
    const std::string& GunModel() const { return m_GunModel; }
    game::WeaponType WeaponType() const { return m_WeaponType; }
    game::WeaponShopType WeaponShopType() const { return m_WeaponShopType; }

    bool Locked() const { return m_Locked; }
    void SetLocked(bool locked);

    const Decimal& Buy_Gold() const { return m_Buy_Gold; }
    void SetBuy_Gold(const Decimal& price);
    // The diamond price of the next diamond purchase: the base price plus one increase per earlier purchase.
    int32_t Buy_Diamond() const { return m_Buy_Diamond + m_Buy_Time_ByDiamond * m_Buy_Add_Diamond; }
    int32_t Buy_Add_Diamond() const { return m_Buy_Add_Diamond; }
    int32_t Buy_Time_ByDiamond() const { return m_Buy_Time_ByDiamond; }
    void SetBuy_Time_ByDiamond(int32_t count);
    int32_t Buy_Time_ByGold() const { return m_Buy_Time_ByGold; }
    void SetBuy_Time_ByGold(int32_t count);

    // One more diamond purchase of this gun (stored).
    void UpdateBuyDiamond() { SetBuy_Time_ByDiamond(m_Buy_Time_ByDiamond + 1); }
    // One more shop coin purchase of this gun (stored).
    void UpdateBuyGold() { SetBuy_Time_ByGold(m_Buy_Time_ByGold + 1); }
    // Forgets the shop coin purchases (stored); the board's buy button does this.
    void UpdateBuyGoldTime() { SetBuy_Time_ByGold(0); }

    const Decimal& Sell_Gold() const { return m_Sell_Gold; }
    const Decimal& OutPut_Gold() const { return m_OutPut_Gold; }
    // The payout figure shown on the board: one and a half production ticks.
    const Decimal& Out_Show_Gold() const { return m_Out_Show_Gold; }
    const Decimal& Output_Gold_Second() const { return m_Output_Gold_Second; }
    // Milliseconds between two production ticks on the board.
    int32_t Interval() const { return m_Interval; }
    int32_t Damage() const { return m_Damage; }
    int32_t Magazine() const { return m_Magazine; }
    int32_t FireRate() const { return m_FireRate; }
    float Stability() const { return m_Stability; }
    int32_t ShowDamage() const { return m_ShowDamage; }

private:
    friend class WeaponModel;

    static std::string Key(std::string_view name, int32_t id);

    int32_t m_ID = 0;
    int32_t m_Weaponlevel = 0;
    std::string m_WeaponName;
    std::string m_GunModel;
    game::WeaponType m_WeaponType = game::WeaponType::Handgun;
    bool m_Locked = true;
    Decimal m_Buy_Gold;
    int32_t m_Buy_Diamond = 0;
    int32_t m_Buy_Add_Diamond = 0;
    int32_t m_Buy_Time_ByDiamond = 0;
    int32_t m_Buy_Time_ByGold = 0;
    Decimal m_Sell_Gold;
    Decimal m_OutPut_Gold;
    Decimal m_Out_Show_Gold;
    Decimal m_Output_Gold_Second;
    int32_t m_Interval = 0;
    int32_t m_Damage = 0;
    int32_t m_Magazine = 0;
    int32_t m_FireRate = 0;
    float m_Stability = 0.0f;
    int32_t m_ShowDamage = 0;
    game::WeaponShopType m_WeaponShopType = game::WeaponShopType::NoThing;
};

// The gun catalogue and the player's guns: which are unlocked, the twelve slots of the merge board, the gun
// taken into battle, and the price and choice of the gun the board's buy button offers next. Every value
// that changes is written to the store by the call that changes it.
class WeaponModel : public Singleton<WeaponModel>
{
public:
    static constexpr int32_t kBoardSlots = 12;
    static constexpr std::string_view kDefaultBoard = "1,0,0,0,0,0,0,0,0,0,0,0";

    // The game's catalogue, read from "WeaponData.txt".
    WeaponModel();
    // A catalogue read from `table`, with the state of the current store. A board list in the store that
    // does not read as integers raises std::runtime_error naming the key and leaves the store as it is.
    explicit WeaponModel(const WeaponData& table);

    const std::vector<Weapon>& WeaponList() const { return m_WeaponList; }
    int32_t WeaponCount() const { return static_cast<int32_t>(m_WeaponList.size()); }

    // The gun of id `id` (1-based); std::out_of_range outside 1..WeaponCount.
    Weapon& GetWeaponById(int32_t id);
    const Weapon& GetWeaponById(int32_t id) const;

    // The gun taken into battle.
    int32_t CurrentWeaponID() const { return m_CurrentWeaponID; }
    Weapon& CurrentWeapon() { return GetWeaponById(m_CurrentWeaponID); }
    // The gun the board's buy button buys.
    int32_t CurrentIdleBuyWeaponID() const { return m_CurrentIdleBuyWeaponID; }
    Weapon& CurrentIdleBuyWeapon() { return GetWeaponById(m_CurrentIdleBuyWeaponID); }

    // Board purchases so far; setting it also sets (and stores) the price of the next board purchase:
    // 244 times 1.0629^(count + 1) in single precision, truncated.
    int32_t BuyTime() const { return m_BuyTime; }
    void SetBuyTime(int32_t count);
    // The price of the next gun bought with the board's buy button.
    const Decimal& BuyGold() const { return m_BuyGold; }

    const std::vector<int32_t>& IdleWeaponIDs() const { return m_IdleWeaponIDs; }
    // The gun id on board slot `index`, 0 for an empty slot; std::out_of_range for a slot the board lacks.
    int32_t GetIdleWeaponID(int32_t index) const;
    // Puts gun `id` (0: none) on slot `index` and stores the whole board.
    void SetIdleWeaponID(int32_t index, int32_t id);
    // Whether at least `n` board slots hold a gun of id `id` or higher.
    bool GetHasWeaponID(int32_t id, int32_t n) const;

    // The highest unlocked gun id, 0 when none is unlocked.
    int32_t GetUnlockedMaxWeapon() const;
    // Unlocks gun `id` for good (stored).
    void UnlockedCar(int32_t id);

    // Makes gun `id` the battle gun and stores it; std::out_of_range (nothing stored) for an unknown id.
    void SetCurrentWeaponByID(int32_t id);
    // Makes gun `id` the battle gun for this run only; false (nothing changed) when there is no such gun.
    [[nodiscard]] bool SetWeaponByID(int32_t id);

    // Recomputes how the shop offers each gun from the highest unlocked gun.
    void UpdateWeaponShopType();
    // After a purchase with the board's buy button: counts it, raises the price and picks the next gun.
    void UpdatemCurrentIdleBuyWeapon();

    // Position in the buy cycle and the cycle itself (guns the buy button takes turns offering).
    int32_t Index() const { return m_Index; }
    const std::vector<int32_t>& WeaponCycle() const { return m_WeaponCycle; }

    // The elements of `list` in order, each inserted at a uniformly random position of the new list
    // (0 to its current length, inclusive); draws from the engine's random source.
    static std::vector<int32_t> RandomSortList(const std::vector<int32_t>& list);

    // `base` raised to `exponent` in single precision, taken into money with 7 significant digits: the
    // growth factor of the board price and of a gun's shop coin price.
    static Decimal FloatPow(float base, int32_t exponent);
    // The board price after `count` purchases: truncate(244 x 1.0629^(count + 1)), the largest amount once
    // that is beyond the money range.
    static Decimal BoardPrice(int32_t count);

private:
    void LoadBoard();
    int32_t NextCycleWeapon(int32_t newest);

    std::vector<Weapon> m_WeaponList;
    int32_t m_CurrentWeaponID = 1;
    int32_t m_CurrentIdleBuyWeaponID = 1;
    int32_t m_BuyTime = 0;
    Decimal m_BuyGold = 100;
    std::vector<int32_t> m_IdleWeaponIDs;
    int32_t m_Index = 0;
    std::vector<int32_t> m_WeaponCycle;
};

} // namespace game
