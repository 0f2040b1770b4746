#include "game/model/Safebox.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModel.h"
#include "game/model/StoredValues.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace game {

namespace {

constexpr std::string_view kLockedKey = "m_Locked_Safebox";
constexpr std::string_view kDiamondKey = "m_Diamond_Safebox";
constexpr std::string_view kVanishTimeKey = "m_VanishTime";
constexpr std::string_view kStageKey = "m_SafeBoxTYPE";

void SendSafeBoxLog(std::int32_t type, std::int32_t state, std::int32_t diamondNum)
{
    SafeBoxLogArgs args;
    args.type = type;
    args.state = state;
    args.diamondNum = diamondNum;
    Dispatcher::Instance().Notify(EventName::SafeBoxLog, args);
}

} // namespace

Safebox::Safebox()
    : m_Locked(StoredValues::GetBool(kLockedKey, true)),
      m_Diamond(engine::PlayerPrefs::GetInt(kDiamondKey, kResetDiamond)),
      m_VanishTime(StoredValues::GetDateTime(kVanishTimeKey, engine::DateTime::Now())),
      m_SafeBoxTYPE(engine::PlayerPrefs::GetInt(kStageKey, 0))
{
}

void Safebox::SetLocked(bool locked)
{
    m_Locked = locked;
    StoredValues::SetBool(kLockedKey, locked);
}

void Safebox::SetDiamond(std::int32_t diamond)
{
    m_Diamond = diamond;
    engine::PlayerPrefs::SetInt(kDiamondKey, diamond);
}

void Safebox::SetVanishTime(const engine::DateTime& time)
{
    m_VanishTime = time;
    StoredValues::SetDateTime(kVanishTimeKey, time);
}

void Safebox::SetSafeBoxTYPE(std::int32_t stage)
{
    m_SafeBoxTYPE = stage;
    engine::PlayerPrefs::SetInt(kStageKey, stage);
}

void Safebox::ResetBox()
{
    SetSafeBoxTYPE(1);
    SetDiamond(kResetDiamond);
}

bool Safebox::Unlock()
{
    if (!m_Locked) {
        return false;
    }
    SetLocked(false);
    ResetBox();
    return true;
}

void Safebox::SaveDiamond()
{
    if (m_Diamond >= m_MaxNum) {
        return;
    }
    SetDiamond(std::min(m_Diamond + kDiamondPerWin, m_MaxNum));
    if (m_Diamond < m_MaxNum) {
        if (m_Diamond >= m_LinquNum) {
            SetSafeBoxTYPE(3);
        }
        return;
    }
    SetVanishTime(engine::DateTime::Now().AddHours(kVanishHours));
    SetSafeBoxTYPE(4);
}

std::int64_t Safebox::RemainingMinutes() const
{
    return static_cast<std::int64_t>(engine::DateTime::SecondsBetween(engine::DateTime::Now(), m_VanishTime) /
                                     60.0);
}

bool Safebox::CheckExpiry()
{
    if (m_SafeBoxTYPE != 4 || RemainingMinutes() > 0) {
        return false;
    }
    SetSafeBoxTYPE(5);
    return true;
}

std::string Safebox::CountdownText() const
{
    const std::int64_t minutes = std::max<std::int64_t>(RemainingMinutes(), 0);
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02lld:%02lld", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text.data();
}

void Safebox::PurchaseStarted(std::int32_t state) const
{
    SendSafeBoxLog(2, state, m_Diamond);
}

std::int32_t Safebox::Purchased(std::int32_t state)
{
    const std::int32_t paid = m_Diamond;
    PlayerModel::Instance().AddDiamond(paid);
    ResetBox();
    SetLocked(true);

    Dispatcher& bus = Dispatcher::Instance();
    bus.Notify("UI_Update_SafeBox");
    DiamondLogArgs diamondLog;
    diamondLog.type = 1;
    diamondLog.sourceId = 3;
    diamondLog.diamondNum = m_Diamond;
    bus.Notify(EventName::DiamondLog, diamondLog);
    SendSafeBoxLog(3, state, m_Diamond);
    StoreArgs shopLog;
    shopLog.shopId = 100;
    shopLog.amount = 2.99f;
    bus.Notify(EventName::ShopLog, shopLog);
    return paid;
}

void Safebox::EndLastChance()
{
    SetLocked(true);
    SetSafeBoxTYPE(1);
    Dispatcher::Instance().Notify("SafeboxResetBox");
}

std::string_view Safebox::ProductId(std::string_view tier)
{
    return tier == "1" ? "com.brasswolf.shootgame.qz2.99" : "com.brasswolf.shootgame.qz1.99_3";
}

std::string_view Safebox::PriceLabel(std::string_view tier)
{
    return tier == "1" ? "Open $ 2.99" : "Open $ 1.99";
}

} // namespace game
