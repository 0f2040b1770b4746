/*
 * Runs the shared course of the reward windows, steered by m_RewardWindowType. OnAwake hooks the
 * buttons and derives the ad placement; a reward click starts either a social login or a rewarded
 * video. The video's answer arrives in OnReward, which calls the virtual Grant and then closes
 * some types itself. The login paths bypass Grant and pay through OnLoginGift or OnLoginReward.
 * Login and video callbacks hold an engine::Ref and test it first, because the window may be gone
 * when they answer.
 */
#include "game/board/RewardWindows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/config/Const.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/UserModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

namespace game {

namespace {

constexpr int32_t kLoginDiamonds = 100;

// The desktop has no social network: there the login counts as done at once.
void SocialLogin(SDKMgr::LoginDelegate done)
{
    if (SDKMgr::IsWindows()) {
        done(true);
        return;
    }
    SDKMgr::doLogin(std::move(done), false);
}

// Both flags must be clear. OnLoginGift and OnLoginReward each set both, so taking either login
// bonus also ends the gift offered in the supply window.
bool SocialLoginGiftOpen()
{
    const UserModel& user = UserModel::Instance();
    return !user.FacebookLogined && !user.IsFacebookLoginRewarded();
}

} // namespace

void RewardWindows::Reflect(engine::TypeBuilder<RewardWindows>& builder)
{
    builder.Inherit<UIBase>()
        .Field("m_RewardWindowType", &RewardWindows::m_RewardWindowType,
               {{"AddSpeed", RewardWindowType::AddSpeed},
                {"GiftBox", RewardWindowType::GiftBox},
                {"Offline", RewardWindowType::Offline},
                {"AddStamina", RewardWindowType::AddStamina},
                {"AddGold", RewardWindowType::AddGold},
                {"HeChengUp", RewardWindowType::HeChengUp},
                {"TryUseWeapon", RewardWindowType::TryUseWeapon},
                {"LoginReward", RewardWindowType::LoginReward}})
        .Field("btnClose", &RewardWindows::btnClose)
        .Field("btnReward", &RewardWindows::btnReward)
        .Field("btnRewardLogin", &RewardWindows::btnRewardLogin);
}

const char* RewardWindows::PlacementOf(RewardWindowType type)
{
    // Each enumerator is listed and there is no default, so compiler switch warnings can point
    // here when a type is added. The return below also covers a value outside the enum.
    switch (type) {
    case RewardWindowType::AddSpeed:
        return "reward_earning3X";
    case RewardWindowType::GiftBox:
        return "reward_supplypackage";
    case RewardWindowType::Offline:
        return "reward_offlineearning";
    case RewardWindowType::HeChengUp:
        return "reward_luckybox";
    case RewardWindowType::TryUseWeapon:
        return "reward_guntrial";
    case RewardWindowType::AddStamina:
    case RewardWindowType::AddGold:
    case RewardWindowType::LoginReward:
        break;
    }
    return "";
}

// The codes do not follow the enum's own numbers, so a cast cannot replace the switch: AddSpeed is
// 0 in the enum but has code 4, and TryUseWeapon is 6 but has code 9.
int32_t RewardWindows::VideoCodeOf(RewardWindowType type)
{
    switch (type) {
    case RewardWindowType::AddSpeed:
        return 4;
    case RewardWindowType::GiftBox:
        return 2;
    case RewardWindowType::Offline:
        return 1;
    case RewardWindowType::HeChengUp:
        return 3;
    case RewardWindowType::TryUseWeapon:
        return 9;
    case RewardWindowType::AddStamina:
    case RewardWindowType::AddGold:
    case RewardWindowType::LoginReward:
        break;
    }
    return 0;
}

// showType is the stage reached: 1 when the window is presented, 2 when the reward button is
// pressed, 3 when the reward is granted and 4 when the video starts. obj is the code from
// VideoCodeOf.
void RewardWindows::VideoLog(int32_t showType, int32_t obj)
{
    VideoLogArgs log;
    log.showType = showType;
    log.obj = obj;
    Dispatcher::Instance().Notify(EventName::VideoLog, log);
}

void RewardWindows::OnAwake()
{
    if (btnClose) {
        RegBtnClick(*btnClose, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { Close(); });
        });
    }
    if (btnReward) {
        RegBtnClick(*btnReward, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { OnClickReward(); });
        });
    }
    if (btnRewardLogin) {
        RegBtnClick(*btnRewardLogin, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] {
                // The login may answer after the window has closed, so the callback tests its
                // reference instead of relying on this. A failed login changes nothing and leaves
                // the window open.
                SocialLogin([self = engine::Ref<RewardWindows>(*this)](bool ok) {
                    if (ok && self) {
                        self->OnLoginGift();
                    }
                });
            });
        });
        // Hidden first, then RefreshRewardButtons decides which of the two buttons is offered.
        btnRewardLogin->gameObject().SetActive(false);
        RefreshRewardButtons();
    }
    // The type must already be loaded from the resource here, because the placement name is not
    // worked out again later.
    placementName = PlacementOf(m_RewardWindowType);
    // Only these two types log their appearance here. The offline and merge-up windows do it in
    // their own Show, so adding them here would log them twice.
    if (m_RewardWindowType == RewardWindowType::GiftBox) {
        VideoLog(1, 2);
        SDKMgr::TrackEvent("show_reward_supplypackage", SDKMgr::TokenOf("show_reward_supplypackage"));
    } else if (m_RewardWindowType == RewardWindowType::TryUseWeapon) {
        VideoLog(1, 9);
    }
}

void RewardWindows::OnStart()
{
    RegisterPhoneClickBack();
}

// Offers the login gift or the video, not both. With a GiftBox window, no login bonus taken and
// Box_Num at 0, the login button shows and the video button hides; once Box_Num is 1 the choice
// flips. Without a login button the video button is shown.
void RewardWindows::RefreshRewardButtons()
{
    const bool login = btnRewardLogin && m_RewardWindowType == RewardWindowType::GiftBox &&
                       SocialLoginGiftOpen() && PlayerModel::Instance().Box_Num() == 0;
    if (btnRewardLogin) {
        btnRewardLogin->gameObject().SetActive(login);
    }
    if (btnReward) {
        btnReward->gameObject().SetActive(!login);
    }
}

void RewardWindows::OnClickReward()
{
    switch (m_RewardWindowType) {
    case RewardWindowType::GiftBox:
    case RewardWindowType::Offline:
    case RewardWindowType::HeChengUp:
    case RewardWindowType::TryUseWeapon:
        VideoLog(2, VideoCodeOf(m_RewardWindowType));
        break;
    case RewardWindowType::LoginReward:
        SocialLogin([self = engine::Ref<RewardWindows>(*this)](bool ok) {
            if (ok && self) {
                self->OnLoginReward();
            }
        });
        // Returns so that a login window does not go on to play a video.
        return;
    case RewardWindowType::AddSpeed:
    case RewardWindowType::AddStamina:
    case RewardWindowType::AddGold:
        break;
    }
    ShowRewardedVideo();
}

void RewardWindows::ShowRewardedVideo()
{
    SDKMgr::ShowRewardedVideo(
        placementName, [self = engine::Ref<RewardWindows>(*this)](const std::optional<std::string>& placement,
                                                                  int32_t type, bool rewarded) {
            if (self) {
                self->OnReward(placement, type, rewarded);
            }
        });
}

void RewardWindows::OnReward(const std::optional<std::string>& /*placement*/, int32_t callbackType,
                             bool rewarded)
{
    if (callbackType == 1) {
        VideoLog(4, VideoCodeOf(m_RewardWindowType));
        return;
    }
    if (callbackType != 3 || !rewarded) {
        return;
    }
    engine::Log::Info("RewardWindows: reward " + std::to_string(static_cast<int32_t>(m_RewardWindowType)));
    Grant();
    // Runs after Grant, so the reward is settled before the window goes. Types that fall to the
    // default are left to their Grant override: the coin windows close themselves there, while the
    // merge-up window stays open for its OK button.
    switch (m_RewardWindowType) {
    case RewardWindowType::AddSpeed:
    case RewardWindowType::GiftBox:
    case RewardWindowType::AddStamina:
    case RewardWindowType::TryUseWeapon:
        Close();
        break;
    default:
        break;
    }
}

void RewardWindows::Grant()
{
    // The empty cases are paid elsewhere: Offline, AddGold and HeChengUp by subclasses,
    // LoginReward by OnLoginReward. TryUseWeapon is only logged here, and its subclass adds the
    // trial.
    switch (m_RewardWindowType) {
    case RewardWindowType::AddSpeed:
        Dispatcher::Instance().Notify("StartAccelerated");
        break;
    case RewardWindowType::GiftBox:
        GiveSupplyPackage();
        VideoLog(3, 2);
        break;
    case RewardWindowType::AddStamina:
        PlayerModel::Instance().AddStamina(Const::Default_AdReward_Stamina);
        GameManager::Instance().StopClacStaminaTime();
        break;
    case RewardWindowType::TryUseWeapon:
        VideoLog(3, 9);
        break;
    case RewardWindowType::Offline:
    case RewardWindowType::AddGold:
    case RewardWindowType::HeChengUp:
    case RewardWindowType::LoginReward:
        break;
    }
}

void RewardWindows::GiveSupplyPackage()
{
    PlayerModel& player = PlayerModel::Instance();
    player.GetGiftBox(1);
    GetGetGiftBoxArgs box;
    box.m_ShowFreeGunAni = true;
    Dispatcher::Instance().Notify("GetGetGiftBox", box);
    // Raising the count from 0 to 1 also withdraws the login gift, since RefreshRewardButtons
    // offers it only at 0.
    player.SetBox_Num(player.Box_Num() + 1);
}

// Gives the same package as a watched video, then marks the login bonus as used. The steps after
// Close touch only the player and user models, not the window's own fields.
void RewardWindows::OnLoginGift()
{
    PlayerModel& player = PlayerModel::Instance();
    player.GetGiftBox(1);
    GetGetGiftBoxArgs box;
    box.m_ShowFreeGunAni = true;
    Dispatcher::Instance().Notify("GetGetGiftBox", box);
    Close();
    player.SetBox_Num(player.Box_Num() + 1);
    UserModel& user = UserModel::Instance();
    user.FacebookLogined = true;
    user.SetIsFacebookLoginRewarded(true);
}

void RewardWindows::OnLoginReward()
{
    Close();
    UserModel& user = UserModel::Instance();
    user.FacebookLogined = true;
    user.SetIsFacebookLoginRewarded(true);
    PlayerModel& player = PlayerModel::Instance();
    // The diamonds are added before the change record is built, because the record takes the
    // current balance as well as the gain of 100.
    player.AddDiamond(kLoginDiamonds);
    AssetChangeArgs change =
        AssetChangeArgs::Added(AssetTypes::Diamond, AssetSource::PassLevel, kLoginDiamonds, player.Diamond(),
                               LevelModel::Instance().CurrentLevel().ID());
    // The popup is only a notice: if it cannot be opened, the diamonds have already been added.
    if (engine::Ref<UIBase> popup = OpenUI("WindowsView", false)) {
        popup->Show(UIArg(change));
    }
}

void RewardWindows::ViewOut()
{
    if (btnReward) {
        btnReward->gameObject().SetActive(false);
    }
}

// Undoes ViewOut. With a login button present the choice is worked out afresh, since simply
// showing the video button could put both on screen.
void RewardWindows::ViewGoBack()
{
    if (btnRewardLogin) {
        // The supply window may be offering the login gift in the video button's place.
        RefreshRewardButtons();
    } else if (btnReward) {
        btnReward->gameObject().SetActive(true);
    }
}

void RewardWindows::BeforOnDestroy()
{
    if (m_CloseAction) {
        // The callback is moved to a local and the member cleared before the call, so reaching
        // this method again during the callback cannot run it twice. The explicit nullptr is
        // needed because a moved-from std::function has an unspecified state.
        std::function<void()> action = std::move(m_CloseAction);
        m_CloseAction = nullptr;
        action();
    }
}

} // namespace game
