#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The diamond safebox of the player model: won levels drop diamonds into it up to a capacity, a full box
// expires 48 hours later, and the player takes its contents by buying it open. Every setter stores its value
// at once. Stages (`SafeBoxTYPE`, also the panel its window shows): 1 introduced, 2 collecting, 3 can be
// bought, 4 full with the countdown running, 5 last chance after the countdown.
class Safebox
{
public:
    static constexpr std::int32_t kResetDiamond = 150;
    static constexpr std::int32_t kDiamondPerWin = 25;
    static constexpr std::int64_t kVanishHours = 48;

    // Loads the stored box (a new install: locked, 150 diamonds, stage 0, expiring now).
    Safebox();
    Safebox(const Safebox&) = delete;
    Safebox& operator=(const Safebox&) = delete;

    bool Locked() const { return m_Locked; }
    void SetLocked(bool locked);
    std::int32_t Diamond() const { return m_Diamond; }
    void SetDiamond(std::int32_t diamond);
    const engine::DateTime& VanishTime() const { return m_VanishTime; }
    void SetVanishTime(const engine::DateTime& time);
    std::int32_t SafeBoxTYPE() const { return m_SafeBoxTYPE; }
    void SetSafeBoxTYPE(std::int32_t stage);

    // Diamonds needed before the box can be bought, and its capacity.
    std::int32_t LinquNum() const { return m_LinquNum; }
    std::int32_t MaxNum() const { return m_MaxNum; }
    bool CanBuy() const { return m_Diamond >= m_LinquNum; }
    bool IsMax() const { return m_Diamond >= m_MaxNum; }

    // Stage 1 with 150 diamonds.
    void ResetBox();
    // A locked box is unlocked and reset (true); an unlocked one is left as it is (false).
    bool Unlock();
    // One won level's diamonds into an unlocked box: +25 up to the capacity; stage 3 from 350, and on
    // reaching the capacity stage 4 with the expiry 48 hours from now. A full box takes nothing more.
    void SaveDiamond();

    // Whole minutes (truncated) from now to the expiry; negative once it has passed.
    std::int64_t RemainingMinutes() const;
    // The main board's check before its pop-ups: a full box with 0 or fewer minutes left moves to stage 5
    // (true: the last-chance window is to open).
    bool CheckExpiry();
    // The full panel's countdown: hours and minutes left, two digits each ("48:00"); "00:00" once passed.
    std::string CountdownText() const;

    // A completed purchase: the box's diamonds go to the player (the amount is returned), the box is locked
    // and reset, and "UI_Update_SafeBox", "DiamondLog", "SafeBoxLog" and "ShopLog" are sent. `state` says
    // which buy button started it (1 can-buy, 2 full, 3 last chance).
    std::int32_t Purchased(std::int32_t state);
    // Sent when a purchase starts: "SafeBoxLog" with the box's diamonds.
    void PurchaseStarted(std::int32_t state) const;
    // A last-chance window has gone: the box is locked at stage 1 and "SafeboxResetBox" is sent (giving up
    // or closing that window has already reset the diamonds with ResetBox).
    void EndLastChance();

    // The store product and the buy buttons' label for a shop tier (`ProductModel.T`).
    static std::string_view ProductId(std::string_view tier);
    static std::string_view PriceLabel(std::string_view tier);

private:
    bool m_Locked = true;
    std::int32_t m_Diamond = kResetDiamond;
    engine::DateTime m_VanishTime;
    std::int32_t m_SafeBoxTYPE = 0;
    std::int32_t m_LinquNum = 350;
    std::int32_t m_MaxNum = 575;
};

} // namespace game
