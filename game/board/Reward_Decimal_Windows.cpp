/*
 * Displays a coin amount and pays it at a moment that depends on the window type. AddGold is paid
 * inside Grant; for Offline, Grant only raises goldNum and BeforOnDestroy pays it. Show has to run
 * first, since it sets the amount both paths use.
 */
#include "game/board/Reward_Decimal_Windows.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/model/ExtendTool.h"
#include "game/model/PlayerModel.h"

#include <any>

namespace game {

namespace {

// 500 becomes 1500; a product too large for Decimal is capped at its maximum, so the exception
// does not escape into the video callback.
Decimal Tripled(const Decimal& amount)
{
    try {
        return amount * Decimal(3);
    } catch (const DecimalOverflowError&) {
        return Decimal::MaxValue();
    }
}

void Pay(const Decimal& amount)
{
    PlayerModel::Instance().AddGold(amount);
    engine::Log::Info("增加" + amount.ToString());
}

} // namespace

void Reward_Decimal_Windows::Reflect(engine::TypeBuilder<Reward_Decimal_Windows>& builder)
{
    builder.Inherit<RewardWindows>().Field("txtNum", &Reward_Decimal_Windows::txtNum);
}

void Reward_Decimal_Windows::Show(const UIArg& arg)
{
    goldNum = std::any_cast<const Decimal&>(arg.Value());
    if (txtNum) {
        txtNum->SetText(ExtendTool::GetFormatCoin(goldNum, 1));
    }
}

void Reward_Decimal_Windows::Grant()
{
    if (m_RewardWindowType == RewardWindowType::AddGold) {
        Pay(goldNum);
        Close();
    } else if (m_RewardWindowType == RewardWindowType::Offline) {
        goldNum = Tripled(goldNum);
        Close();
    }
}

void Reward_Decimal_Windows::BeforOnDestroy()
{
    // The base goes first, so the close callback runs before the coins are added.
    RewardWindows::BeforOnDestroy();
    if (m_RewardWindowType == RewardWindowType::Offline) {
        Pay(goldNum);
    }
}

} // namespace game
