/*
 * Holds the offline coins until the window is destroyed and pays them then. Show stores the plain
 * amount in goldNum and three times it in goldRewardNum; a rewarded video or a diamond purchase
 * copies the second into the first and closes. BeforOnDestroy pays whatever goldNum holds, so each
 * route to a payout only has to set that field before calling Close.
 */
#include "game/board/Reward_Offline_Windows.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/ExtendTool.h"
#include "game/model/PlayerModel.h"
#include "game/sdk/SDKMgr.h"

#include <any>

namespace game {

namespace {

// Has to match VideoCodeOf(Offline), which the base uses when it logs the click and the video
// start.
constexpr int32_t kVideoCode = 1;

} // namespace

void Reward_Offline_Windows::Reflect(engine::TypeBuilder<Reward_Offline_Windows>& builder)
{
    builder.Inherit<RewardWindows>()
        .Field("btnDiamond", &Reward_Offline_Windows::btnDiamond)
        .Field("btnClaim", &Reward_Offline_Windows::btnClaim)
        .Field("txtNum", &Reward_Offline_Windows::txtNum)
        .Field("txtRewardNum", &Reward_Offline_Windows::txtRewardNum);
}

void Reward_Offline_Windows::OnAwake()
{
    RewardWindows::OnAwake();
    if (btnDiamond) {
        RegBtnClick(*btnDiamond, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { OnClickDiamond(); });
        });
    }
    if (btnClaim) {
        RegBtnClick(*btnClaim, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { Close(); });
        });
    }
}

void Reward_Offline_Windows::Show(const UIArg& arg)
{
    goldNum = std::any_cast<const Decimal&>(arg.Value());
    try {
        // Worked out once, so the label and the payout use the same figure: 250 gives 750. An
        // overflowing product is capped at the largest Decimal.
        goldRewardNum = goldNum * Decimal(3);
    } catch (const DecimalOverflowError&) {
        goldRewardNum = Decimal::MaxValue();
    }
    if (m_RewardWindowType == RewardWindowType::Offline) {
        VideoLog(1, kVideoCode);
        SDKMgr::TrackEvent("show_reward_offlineearning", SDKMgr::TokenOf("show_reward_offlineearning"));
    }
    if (txtNum) {
        txtNum->SetText(ExtendTool::GetFormatCoinDaXie(goldNum));
    }
    if (txtRewardNum) {
        txtRewardNum->SetText(ExtendTool::GetFormatCoinDaXie(goldRewardNum));
    }
}

void Reward_Offline_Windows::Grant()
{
    if (m_RewardWindowType == RewardWindowType::AddGold) {
        Close();
        return;
    }
    if (m_RewardWindowType == RewardWindowType::Offline) {
        // Set before Close because the payout reads goldNum. It is an assignment, not a
        // multiplication, so taking both the video and the diamonds would still give 750 for an
        // offer of 250, not 2250.
        goldNum = goldRewardNum;
        Close();
        VideoLog(3, kVideoCode);
    }
}

void Reward_Offline_Windows::OnClickDiamond()
{
    // When the price cannot be met, the shop is opened if possible and this window stays as it
    // was, with the plain amount still in goldNum.
    if (!PlayerModel::Instance().GetDiamond(kDiamondPrice)) {
        if (engine::Ref<UIBase> shop = OpenUI("IAPView", false)) {
            shop->Show(UIArg(2));
        }
        return;
    }
    goldNum = goldRewardNum;
    DiamondLogArgs log;
    log.type = 2;
    log.sourceId = 1;
    log.diamondNum = kDiamondPrice;
    Dispatcher::Instance().Notify(EventName::DiamondLog, log);
    Close();
}

void Reward_Offline_Windows::ViewOut()
{
    // The base hides the video button; the diamond button is this class's own and has to be hidden
    // and restored here. The claim button is left alone.
    RewardWindows::ViewOut();
    if (btnDiamond) {
        btnDiamond->gameObject().SetActive(false);
    }
}

void Reward_Offline_Windows::ViewGoBack()
{
    RewardWindows::ViewGoBack();
    if (btnDiamond) {
        btnDiamond->gameObject().SetActive(true);
    }
}

// The opening sequence goes on first, then the coins come: closing pays the plain offer, a video or
// diamonds pay three times it.
void Reward_Offline_Windows::BeforOnDestroy()
{
    RewardWindows::BeforOnDestroy();
    if (m_RewardWindowType != RewardWindowType::Offline) {
        return;
    }
    PlayerModel::Instance().AddGold(goldNum);
    Dispatcher::Param coins(2);
    Dispatcher::Instance().Notify("ShowCoinsAni", coins);
}

} // namespace game
