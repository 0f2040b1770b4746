#include "game/board/RewardAddSpeedWindows.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModel.h"
#include "game/model/UserModel.h"
#include "game/model/UtilTools.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"

#include <algorithm>

namespace game {

namespace {

constexpr int32_t kVideoCode = 4;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

template <class T> void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component && component->gameObject().ActiveSelf() != shown) {
        component->gameObject().SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (text && text->text() != value) {
        text->SetText(value);
    }
}

} // namespace

void RewardAddSpeedWindows::Reflect(engine::TypeBuilder<RewardAddSpeedWindows>& builder)
{
    builder.Inherit<RewardWindows>()
        .Field("btnCliam", &RewardAddSpeedWindows::btnCliam)
        .Field("btnDiamond", &RewardAddSpeedWindows::btnDiamond)
        .Field("imgNoReward", &RewardAddSpeedWindows::imgNoReward)
        .Field("imgRewarded", &RewardAddSpeedWindows::imgRewarded)
        .Field("imgDesBg", &RewardAddSpeedWindows::imgDesBg)
        .Field("txtAcceleratedTime", &RewardAddSpeedWindows::txtAcceleratedTime)
        .Field("txtDes", &RewardAddSpeedWindows::txtDes)
        .Field("txtOK", &RewardAddSpeedWindows::txtOK)
        .Field("tran_Nums", &RewardAddSpeedWindows::tran_Nums);
}

void RewardAddSpeedWindows::OnAwake()
{
    RewardWindows::OnAwake();
    if (btnCliam) {
        RegBtnClick(*btnCliam, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { OnClickCliam(); });
        });
    }
    if (btnDiamond) {
        RegBtnClick(*btnDiamond, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { OnClickDiamond(); });
        });
    }
    SetText(txtAcceleratedTime, UtilTools::ToSecond(PlayerModel::Instance().AcceleratedTime()));
    SetShown(imgDesBg, false);
    VideoLog(1, kVideoCode);
    SDKMgr::TrackEvent("show_reward_earning3X", SDKMgr::TokenOf("show_reward_earning3X"));
}

void RewardAddSpeedWindows::OnStart()
{
    RewardWindows::OnStart();
    Refresh();
}

void RewardAddSpeedWindows::Refresh()
{
    PlayerModel& player = PlayerModel::Instance();
    const int32_t taken = player.AcceleratedNum();
    for (std::size_t i = 0; i < tran_Nums.size(); ++i) {
        SetShown(tran_Nums[i], static_cast<int32_t>(i) < taken);
    }
    if (taken >= kBoostsADay) {
        SetShown(btnCliam, !player.AcceleratedNumReward());
        SetShown(imgRewarded, player.AcceleratedNumReward());
        SetShown(imgNoReward, false);
        SetText(txtOK, "");
        SetText(txtDes, "Come back tormorrow");
        SetShown(imgDesBg, true);
        SetShown(btnReward, false);
        SetShown(btnDiamond, false);
    } else {
        SetShown(imgRewarded, false);
        SetShown(btnCliam, false);
        SetShown(imgNoReward, true);
        if (btnReward) {
            btnReward->SetInteractable(true);
        }
        if (btnDiamond) {
            btnDiamond->SetInteractable(true);
        }
        SetText(txtDes, "Increase your <color=#04E9F5>revenue x3</color> for <color=yellow>150s</color>");
    }
    SetShown(txtAcceleratedTime, player.AcceleratedTime() > 0);
}

void RewardAddSpeedWindows::Update()
{
    const int32_t left = PlayerModel::Instance().AcceleratedTime();
    if (left > 0) {
        SetShown(txtAcceleratedTime, true);
        SetText(txtAcceleratedTime, "Speed x3 in <color=yellow>" + UtilTools::ToSecond(left) + "</color>");
    } else {
        SetShown(txtAcceleratedTime, false);
    }
}

void RewardAddSpeedWindows::OnClickReward()
{
    if (PlayerModel::Instance().AcceleratedNum() >= kBoostsADay) {
        return;
    }
    VideoLog(2, kVideoCode);
    SDKMgr::ShowRewardedVideo(
        placementName, [self = engine::Ref<RewardAddSpeedWindows>(*this)](const std::optional<std::string>&,
                                                                          int32_t type, bool rewarded) {
            if (self) {
                self->OnSpeedVideo(type, rewarded);
            }
        });
}

void RewardAddSpeedWindows::OnSpeedVideo(int32_t callbackType, bool rewarded)
{
    if (callbackType == 1) {
        VideoLog(4, kVideoCode);
        return;
    }
    if (callbackType != 3 || !rewarded) {
        return;
    }
    Boost();
    VideoLog(3, kVideoCode);
}

void RewardAddSpeedWindows::Boost()
{
    Dispatcher::Instance().Notify("StartAccelerated");
    PlayerModel& player = PlayerModel::Instance();
    player.SetAcceleratedNum(player.AcceleratedNum() + 1);
    Refresh();
    m_ShowAcceleratedTime = true;
}

void RewardAddSpeedWindows::OnClickDiamond()
{
    if (PlayerModel::Instance().GetDiamond(kDiamondPrice)) {
        Boost();
        DiamondLogArgs log;
        log.type = 2;
        log.sourceId = 2;
        log.diamondNum = kDiamondPrice;
        Dispatcher::Instance().Notify(EventName::DiamondLog, log);
        return;
    }
    const UserModel& user = UserModel::Instance();
    if (!user.FacebookLogined && !user.IsFacebookLoginRewarded() && btnDiamond) {
        ClickScaleAni(btnDiamond->transform(), [this] { OpenUI("Window_LoginThree", false); });
        return;
    }
    if (engine::Ref<UIBase> shop = OpenUI("IAPView", false)) {
        shop->Show(UIArg(3));
    }
}

void RewardAddSpeedWindows::OnClickCliam()
{
    PlayerModel& player = PlayerModel::Instance();
    player.SetAcceleratedNumReward(true);
    SetShown(btnCliam, false);
    SetText(txtOK, "");
    AssetChangeArgs change;
    change.m_AssetTypes = AssetTypes::Gun;
    change.intValue = std::max(WeaponModel::Instance().GetUnlockedMaxWeapon() - 4, 1);
    change.closeAction = [self = engine::Ref<RewardAddSpeedWindows>(*this)] {
        PlayerModel::Instance().GetGiftBox(2);
        GetGetGiftBoxArgs box;
        box.m_ShowFreeGunAni = false;
        Dispatcher::Instance().Notify("GetGetGiftBox", box);
        if (self) {
            self->Close();
        }
    };
    // In the window layer, opened last, so over this window whichever layer the menu draws above it.
    if (engine::Ref<UIBase> popup = OpenUI("WindowsView", false)) {
        popup->Show(UIArg(change));
    }
}

void RewardAddSpeedWindows::BeforOnDestroy()
{
    RewardWindows::BeforOnDestroy();
    if (m_ShowAcceleratedTime && PlayerModel::Instance().AcceleratedTime() > 0) {
        Dispatcher::Instance().Notify("ShowAcceleratedTime");
    }
}

} // namespace game
