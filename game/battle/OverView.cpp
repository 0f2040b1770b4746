#include "game/battle/OverView.h"

#include "engine/anim/TransformTweens.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BezierDrawLine.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/ExtendTool.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/SoundManager.h"
#include "game/model/UserModel.h"
#include "game/model/UtilTools.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr std::int32_t kRateLevelID = 10009;
constexpr double kRateAgainSeconds = 24.0 * 60.0 * 60.0;
// The "VideoLog" objects of the result screen's two videos.
constexpr std::int32_t kVideoObjVictory = 5;
constexpr std::int32_t kVideoObjGunTrial = 9;

void SendVideoLog(std::int32_t showType, std::int32_t obj)
{
    VideoLogArgs args;
    args.showType = showType;
    args.obj = obj;
    Dispatcher::Instance().Notify(EventName::VideoLog, args);
}

void SendShowInterstital(std::int32_t showType)
{
    ShowInterstitalArgs args;
    args.showType = showType;
    args.sceneId = 1;
    Dispatcher::Instance().Notify(EventName::ShowInterstital, args);
}

// The try gun's picture: the battle scene's picture named after the gun's model, else the board's picture of
// the gun, else its type badge.
std::shared_ptr<const engine::Sprite>
TryGunSprite(const Weapon& gun, const std::vector<std::shared_ptr<const engine::Sprite>>& pictures)
{
    for (const std::shared_ptr<const engine::Sprite>& sprite : pictures) {
        if (sprite && sprite->Name() == gun.GunModel()) {
            return sprite;
        }
    }
    if (auto picture = engine::SpriteAtlas::Find("weapon_" + std::to_string(gun.ID()))) {
        return picture;
    }
    switch (gun.WeaponType()) {
    case WeaponType::Handgun:
        return engine::SpriteAtlas::Find("gun_handgun");
    case WeaponType::Shotgun:
        return engine::SpriteAtlas::Find("gun_shotgun");
    case WeaponType::Submachine:
        return engine::SpriteAtlas::Find("gun_smg");
    case WeaponType::Rifle:
        break;
    }
    return engine::SpriteAtlas::Find("gun_rifle");
}

} // namespace

void OverView::Reflect(engine::TypeBuilder<OverView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("Ani", &OverView::Ani)
        .Field("go_Win", &OverView::go_Win)
        .Field("go_Lose", &OverView::go_Lose)
        .Field("Go_Box", &OverView::Go_Box)
        .Field("m_DiamondAni", &OverView::m_DiamondAni)
        .Field("m_DiamondFullAni", &OverView::m_DiamondFullAni)
        .Field("HasBox", &OverView::HasBox)
        .Field("NoBox", &OverView::NoBox)
        .Field("btnRewardDiamond_HasBox", &OverView::btnRewardDiamond_HasBox)
        .Field("btnNoThank_HasBox", &OverView::btnNoThank_HasBox)
        .Field("btnWinBack_HasBox", &OverView::btnWinBack_HasBox)
        .Field("btnRewardDiamond_NoBox", &OverView::btnRewardDiamond_NoBox)
        .Field("btnNoThank_NoBox", &OverView::btnNoThank_NoBox)
        .Field("btnWinBack_NoBox", &OverView::btnWinBack_NoBox)
        .Field("txtWinRewardGold_Title", &OverView::txtWinRewardGold_Title)
        .Field("txtWinRewardGold_Des", &OverView::txtWinRewardGold_Des)
        .Field("txtBoxDiamondNum", &OverView::txtBoxDiamondNum)
        .Field("m_FullGo", &OverView::m_FullGo)
        .Field("TyeUse", &OverView::TyeUse)
        .Field("NoTyeUse", &OverView::NoTyeUse)
        .Field("imgWeapon", &OverView::imgWeapon)
        .Field("txtWeaponInfo", &OverView::txtWeaponInfo)
        .Field("btnTryUseWeapon", &OverView::btnTryUseWeapon)
        .Field("btnReplay", &OverView::btnReplay)
        .Field("btnBack", &OverView::btnBack)
        .Field("btnBack2", &OverView::btnBack2)
        .Field("txtKillNum_Titles", &OverView::txtKillNum_Titles)
        .Field("txtHeadNum_Titles", &OverView::txtHeadNum_Titles)
        .Field("txtTime_Title", &OverView::txtTime_Title)
        .Field("txtKillNum_Des", &OverView::txtKillNum_Des)
        .Field("txtHeadNum_Des", &OverView::txtHeadNum_Des)
        .Field("txtTime_Des", &OverView::txtTime_Des)
        .Field("m_BezierDrawLines", &OverView::m_BezierDrawLines)
        .Field("m_AnimationCurve", &OverView::m_AnimationCurve);
}

bool OverView::CheckAdBtnShow(std::int32_t levelID)
{
    return levelID % 2 == 0;
}

bool OverView::CheckAdBtnForShare(std::int32_t levelID)
{
    const UserModel& user = UserModel::Instance();
    return !user.FacebookLogined && !user.IsFacebookLoginRewarded() && levelID % 4 == 0;
}

OverView::Bonus OverView::BonusFor(std::int32_t levelID)
{
    if (!CheckAdBtnShow(levelID)) {
        return Bonus::None;
    }
    return CheckAdBtnForShare(levelID) ? Bonus::SocialLogin : Bonus::Video;
}

bool OverView::DecideAppRate(std::int32_t levelID)
{
    if (levelID == kRateLevelID) {
        return true;
    }
    UserModel& user = UserModel::Instance();
    if (levelID > kRateLevelID && user.ShowRateNum() == 1 &&
        engine::DateTime::SecondsBetween(user.CloseRate(), engine::DateTime::Now()) >= kRateAgainSeconds) {
        user.SetShowRateNum(2);
        return true;
    }
    return false;
}

void OverView::OnAwake()
{
    WireButtons();
}

void OverView::WireButtons()
{
    WireAnimated(btnReplay, [this] { OnClickReplay(); });
    for (const engine::Ref<engine::Button>& back :
         {btnBack, btnBack2, btnNoThank_HasBox, btnNoThank_NoBox, btnWinBack_HasBox, btnWinBack_NoBox}) {
        WireAnimated(back, [this] { OnClickBack(); });
    }
    for (const engine::Ref<engine::Button>& bonus : {btnRewardDiamond_HasBox, btnRewardDiamond_NoBox}) {
        WireAnimated(bonus, [this] { OnClickBonus(); });
    }
    if (btnTryUseWeapon) {
        RegBtnClick(*btnTryUseWeapon, [this](engine::Transform&) { OnClickTryUseWeapon(); });
    }
    if (Go_Box) {
        RegBtnClick(*Go_Box, [this](engine::Transform&) { OnClickBox(); });
    }
}

void OverView::WireAnimated(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    if (!button) {
        return;
    }
    RegBtnClick(*button, [this, action = std::move(action)](engine::Transform& pressed) {
        PlayBtnClickSound("ui_button");
        ClickScaleAni(pressed, action);
    });
}

void OverView::OnStart()
{
    RegisterPhoneClickBack();
}

void OverView::Show(const UIArg& arg)
{
    const auto* result = arg.PayloadAs<OverArgs>();
    if (!result) {
        throw UIArgError("OverView::Show needs the battle's OverArgs");
    }
    SetShown(go_Win, false);
    SetShown(go_Lose, false);
    SetShown(NoBox, false);
    SetShown(HasBox, false);
    m_OverArgs = *result;
    if (m_OverArgs.isWin) {
        SetShown(btnNoThank_HasBox, false);
        SetShown(btnWinBack_HasBox, false);
        SetShown(btnRewardDiamond_HasBox, false);
        GameManager::Instance().m_ShowCoinAni = true;
        if (!m_OverArgs.isMax) {
            SetShown(m_FullGo, false);
            if (txtBoxDiamondNum) {
                txtBoxDiamondNum->SetText(std::to_string(m_OverArgs.diamondBefore));
            }
        }
        SetTexts(txtWinRewardGold_Title, "You got");
        SetTexts(txtWinRewardGold_Des, ExtendTool::GetFormatCoin(m_OverArgs.gold, 1));
        FitWidthToText(txtWinRewardGold_Des);
        SetShown(go_Win, true);
        SetShown(go_Lose, false);
        SetShown(BoxObject(), false);
        StartCoroutine(WinSequence());
    } else {
        StartCoroutine(LoseSequence());
    }
    ShowStatistics(m_OverArgs.isWin);
}

void OverView::ShowStatistics(bool isWin)
{
    SetTexts(txtKillNum_Titles, isWin ? "Total Kills:" : "Total Kills: ");
    SetTexts(txtKillNum_Des, std::to_string(m_OverArgs.killNum));
    SetTexts(txtHeadNum_Titles, "Headshot%: ");
    SetTexts(txtHeadNum_Des, m_OverArgs.headShot);
    if (isWin) {
        SetTexts(txtTime_Title, "Time:");
        SetTexts(txtTime_Des, UtilTools::ToSecond(m_OverArgs.timer));
    } else {
        SetTexts(txtTime_Title, "Enemiens Left:");
        SetTexts(txtTime_Des, std::to_string(m_OverArgs.shenyuNum));
    }
}

// ---- Win ----

engine::Coroutine OverView::WinSequence()
{
    SoundManager::Instance().PlayAudio("ui_win");
    co_await engine::NextFrame{};
    m_Bonus = BonusFor(m_OverArgs.levelID);
    GameManager& manager = GameManager::Instance();
    manager.m_ShowAppRate = DecideAppRate(m_OverArgs.levelID);
    if (m_Bonus != Bonus::None) {
        SDKMgr::TrackEvent("show_reward_victory", SDKMgr::TokenOf("show_reward_victory"));
        SendVideoLog(1, kVideoObjVictory);
    }
    Safebox& box = PlayerModel::Instance().Safebox();
    if (box.Locked()) {
        ShowNoBoxButtons();
        co_return;
    }
    SetShown(BoxObject(), true);
    SetShown(HasBox, true);
    SetShown(NoBox, false);
    if (box.SafeBoxTYPE() == 1) {
        m_BoxOpens = true;
        box.SetSafeBoxTYPE(2);
        if (txtBoxDiamondNum) {
            txtBoxDiamondNum->SetText(std::to_string(m_OverArgs.diamond));
        }
        m_OkNextPending = true;
        OpenSafeBox(1);
        co_return;
    }
    StartDiamondFlight();
    co_await engine::WaitForSeconds{kButtonsDelay};
    ShowHasBoxButtons();
}

void OverView::ShowNoBoxButtons()
{
    SetShown(NoBox, true);
    SetShown(HasBox, false);
    SetShown(BoxObject(), false);
    const bool ad = m_Bonus != Bonus::None;
    SetShown(btnRewardDiamond_NoBox, ad);
    SetShown(btnNoThank_NoBox, ad);
    SetShown(btnWinBack_NoBox, !ad);
    if (ad) {
        ShowBonusLook(btnRewardDiamond_NoBox);
    }
}

void OverView::OKNext()
{
    ShowHasBoxButtons();
}

void OverView::ShowHasBoxButtons()
{
    const bool ad = m_Bonus != Bonus::None;
    SetShown(btnRewardDiamond_HasBox, ad);
    SetShown(btnNoThank_HasBox, ad);
    SetShown(btnWinBack_HasBox, !ad);
    if (ad) {
        ShowBonusLook(btnRewardDiamond_HasBox);
    }
}

void OverView::ShowBonusLook(const engine::Ref<engine::Button>& button)
{
    if (!button) {
        return;
    }
    const bool social = m_Bonus == Bonus::SocialLogin;
    engine::Transform& root = button->transform();
    if (engine::Ref<engine::Transform> pz = root.Find("pz")) {
        pz->gameObject().SetActive(social);
    }
    if (engine::Ref<engine::Transform> ad = root.Find("ad")) {
        ad->gameObject().SetActive(!social);
    }
    if (engine::Ref<engine::Transform> num = root.Find("num")) {
        if (engine::Ref<engine::Text> text = num->GetComponent<engine::Text>()) {
            text->SetText(social ? std::to_string(UserModel::Instance().facebookShareRewardNum)
                                 : std::to_string(kVideoBonusDiamonds));
        }
    }
}

void OverView::StartDiamondFlight()
{
    SetShown(m_DiamondAni, true);
    if (txtBoxDiamondNum) {
        StartCoroutine(
            ChangeGold(txtBoxDiamondNum, m_OverArgs.diamondBefore, m_OverArgs.diamond, kButtonsDelay));
    }
    if (Go_Box) {
        m_BoxStart = Go_Box->transform().LocalPosition();
    }
    BezierDrawLine* last = nullptr;
    for (const engine::Ref<BezierDrawLine>& flyer : m_BezierDrawLines) {
        if (!flyer) {
            continue;
        }
        flyer->closeAciton = [this] {
            HopBox();
        };
        if (!last || flyer->OverTime() > last->OverTime()) {
            last = flyer.TryGet();
        }
    }
    if (last) {
        last->closeAciton = [this] {
            FinalLanding();
        };
    } else {
        FinalLanding();
    }
}

engine::Coroutine OverView::ChangeGold(engine::Ref<engine::Text> txt, std::int32_t form, std::int32_t to,
                                       float delay)
{
    co_await engine::WaitForSeconds{delay};
    float t = 0.0f;
    while (true) {
        t += engine::Time::DeltaTime();
        const float share = std::min(1.0f, 5.0f * t);
        if (txt) {
            txt->SetText(std::to_string(
                static_cast<std::int32_t>(static_cast<float>(form) + static_cast<float>(to - form) * share)));
        }
        if (t > 2.0f) {
            if (PlayerModel::Instance().Safebox().IsMax()) {
                SetShown(m_FullGo, true);
                if (txt) {
                    txt->gameObject().SetActive(false);
                }
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void OverView::HopBox()
{
    if (!Go_Box) {
        return;
    }
    engine::Transform& box = Go_Box->transform();
    box.SetLocalPosition(m_BoxStart);
    engine::DOLocalMoveY(box, m_BoxStart.y + 20.0f, 0.1f).SetEase(m_AnimationCurve);
}

void OverView::FinalLanding()
{
    m_BoxOpens = true;
    HopBox();
    if (m_OverArgs.diamond == 350) {
        OpenSafeBox(3);
    }
    if (m_OverArgs.diamond == 575 && m_OverArgs.diamondBefore != 575) {
        OpenSafeBox(4);
    }
    if (m_OverArgs.isMax && m_OverArgs.diamondBefore == 575) {
        SetShown(m_FullGo, true);
        SetShown(m_DiamondFullAni, true);
        if (txtBoxDiamondNum) {
            txtBoxDiamondNum->gameObject().SetActive(false);
        }
        if (Go_Box) {
            engine::DOShakeRotation(Go_Box->transform(), 0.5f, glm::vec3(40.0f), 10, 50.0f);
        }
    }
}

void OverView::OnClickBox()
{
    if (!m_BoxOpens || m_Leaving) {
        return;
    }
    PlayBtnClickSound("ui_button");
    OpenSafeBox(PlayerModel::Instance().Safebox().SafeBoxTYPE());
}

void OverView::OpenSafeBox(std::int32_t stage)
{
    engine::Ref<UIBase> window = OpenUI(kSafeBoxView, false, &transform());
    if (!window) {
        // Without the safebox window the screen goes on as if it had been closed at once.
        if (m_OkNextPending) {
            m_OkNextPending = false;
            OKNext();
        }
        return;
    }
    window->Show(stage);
}

void OverView::ViewOut()
{
    m_BonusWasShown = m_BonusWasShown || IsShown(btnRewardDiamond_HasBox);
    SetShown(btnRewardDiamond_HasBox, false);
}

void OverView::ViewGoBack()
{
    if (m_OkNextPending) {
        m_OkNextPending = false;
        OKNext();
    } else if (m_BonusWasShown && m_Bonus != Bonus::None) {
        SetShown(btnRewardDiamond_HasBox, true);
        ShowBonusLook(btnRewardDiamond_HasBox);
    }
    m_BonusWasShown = false;
    if (m_RatePending) {
        m_RatePending = false;
        ShowInterstitialThenLeave();
    }
}

// ---- Bonus ----

void OverView::OnClickBonus()
{
    if (m_Leaving || m_Bonus == Bonus::None) {
        return;
    }
    const engine::Ref<OverView> self(*this);
    if (m_Bonus == Bonus::SocialLogin) {
        if (SDKMgr::IsWindows()) {
            OnSocialLogin(true);
        } else {
            SDKMgr::doLogin(
                [self](bool success) {
                    if (self) {
                        self->OnSocialLogin(success);
                    }
                },
                false);
        }
        return;
    }
    SendVideoLog(2, kVideoObjVictory);
    SDKMgr::ShowRewardedVideo("reward_victory",
                              [self](const std::optional<std::string>&, std::int32_t type, bool rewarded) {
                                  if (self) {
                                      self->OnBonusVideo(type, rewarded);
                                  }
                              });
}

void OverView::OnSocialLogin(bool success)
{
    if (!success || m_Bonus != Bonus::SocialLogin) {
        return;
    }
    UserModel& user = UserModel::Instance();
    user.FacebookLogined = true;
    user.SetIsFacebookLoginRewarded(true);
    // The reward is claimed: the bonus is not offered a second time on this screen, and the way on is the
    // back button rather than a "no thanks" to a bonus already taken.
    m_Bonus = Bonus::None;
    m_BonusWasShown = false;
    SetShown(btnRewardDiamond_HasBox, false);
    SetShown(btnRewardDiamond_NoBox, false);
    if (HasBox && HasBox->ActiveSelf() && IsShown(btnNoThank_HasBox)) {
        ShowHasBoxButtons();
    } else if (NoBox && NoBox->ActiveSelf() && IsShown(btnNoThank_NoBox)) {
        ShowNoBoxButtons();
    }
    GrantDiamonds(user.facebookShareRewardNum, {});
}

void OverView::OnBonusVideo(std::int32_t callbackType, bool rewarded)
{
    if (callbackType == 1) {
        SendVideoLog(4, kVideoObjVictory);
        return;
    }
    if (callbackType != 3 || !rewarded || m_Bonus != Bonus::Video) {
        return;
    }
    SendVideoLog(3, kVideoObjVictory);
    m_Bonus = Bonus::None;
    m_Leaving = true;
    GrantDiamonds(kVideoBonusDiamonds, [] { GameManager::Instance().LoadMainScene(); });
    DiamondLogArgs log;
    log.type = 1;
    log.sourceId = 1;
    log.diamondNum = kVideoBonusDiamonds;
    Dispatcher::Instance().Notify(EventName::DiamondLog, log);
}

void OverView::GrantDiamonds(std::int32_t diamonds, std::function<void()> closeAction)
{
    PlayerModel& player = PlayerModel::Instance();
    player.AddDiamond(diamonds);
    AssetChangeArgs args =
        AssetChangeArgs::Added(AssetTypes::Diamond, AssetSource::PassLevel, diamonds, player.Diamond(),
                               GameManager::Instance().GetCurrentLevelID());
    args.closeAction = closeAction;
    engine::Ref<UIBase> window = OpenUI(kWindowsView, false, &transform());
    if (window) {
        window->Show(UIArg(args));
    } else if (closeAction) {
        closeAction();
    }
}

// ---- Loss ----

engine::Coroutine OverView::LoseSequence()
{
    SoundManager& sound = SoundManager::Instance();
    SetShown(Ani, true);
    if (Ani) {
        if (engine::Ref<engine::Transform> first = Ani->transform().Find("ui_broken0")) {
            first->gameObject().SetActive(true);
        }
    }
    sound.PlayAudio("ui_broken");
    co_await engine::WaitForSeconds{1.0f};
    if (Ani) {
        if (engine::Ref<engine::Transform> second = Ani->transform().Find("ui_broken1")) {
            second->gameObject().SetActive(true);
        }
    }
    sound.PlayAudio("ui_broken");
    co_await engine::WaitForSeconds{2.0f};
    sound.PlayAudio("ui_lose");
    SetShown(go_Lose, true);
    if (TryOfferDue()) {
        ShowTryOffer();
    } else {
        SetShown(NoTyeUse, true);
        SetShown(TyeUse, false);
    }
}

bool OverView::TryOfferDue() const
{
    const PlayerModel& player = PlayerModel::Instance();
    const Level& level = LevelModel::Instance().CurrentLevel();
    const GameManager& manager = GameManager::Instance();
    const std::int32_t tryGun = level.TryUseWeaponID();
    const bool cooledDown = engine::Time::GameTime() - manager.lastTryWeaponTime >= manager.showTryWeaponCD;
    return player.ShowTryWeaponNum() < kMaxTryOffersADay && level.loseNum > 0 && tryGun != 0 &&
           tryGun > WeaponModel::Instance().CurrentWeaponID() &&
           (cooledDown || player.ShowTryWeaponNum() == 0);
}

void OverView::ShowTryOffer()
{
    PlayerModel& player = PlayerModel::Instance();
    player.SetShowTryWeaponNum(player.ShowTryWeaponNum() + 1);
    const std::int32_t tryGun = LevelModel::Instance().CurrentLevel().TryUseWeaponID();
    WeaponModel& weapons = WeaponModel::Instance();
    if (tryGun >= 1 && tryGun <= weapons.WeaponCount()) {
        const Weapon& gun = weapons.GetWeaponById(tryGun);
        if (imgWeapon) {
            imgWeapon->SetSprite(TryGunSprite(gun, m_GunPictures));
        }
        if (txtWeaponInfo) {
            txtWeaponInfo->SetText("LV." + std::to_string(gun.ID()) + " " + gun.WeaponName());
        }
    }
    setCD = true;
    SetShown(TyeUse, true);
    SetShown(NoTyeUse, false);
    SDKMgr::TrackEvent("show_reward_guntrail ");
    SendVideoLog(1, kVideoObjGunTrial);
}

void OverView::OnClickTryUseWeapon()
{
    if (m_Leaving) {
        return;
    }
    PlayBtnClickSound("ui_button");
    SendVideoLog(2, kVideoObjGunTrial);
    const engine::Ref<OverView> self(*this);
    SDKMgr::ShowRewardedVideo("reward_guntrial",
                              [self](const std::optional<std::string>&, std::int32_t type, bool rewarded) {
                                  if (self) {
                                      self->OnTryVideo(type, rewarded);
                                  }
                              });
}

void OverView::OnTryVideo(std::int32_t callbackType, bool rewarded)
{
    if (callbackType == 1) {
        SendVideoLog(4, kVideoObjGunTrial);
        return;
    }
    if (callbackType != 3 || !rewarded || m_Leaving) {
        return;
    }
    SDKMgr::TrackEvent("reward_guntrial", SDKMgr::TokenOf("reward_guntrial"));
    SendVideoLog(3, kVideoObjGunTrial);
    GameManager& manager = GameManager::Instance();
    // The battle's bookkeeping first: it clears the try flag that is set for the new battle after it.
    manager.LoadPlayScene();
    manager.isTry = true;
    manager.showTryWeaponCD = kAcceptedTryCD;
    ReloadBattle();
}

void OverView::OnClickReplay()
{
    if (m_Leaving) {
        return;
    }
    if (PlayerModel::Instance().GetStamina(1)) {
        GameManager::Instance().LoadPlayScene();
        ReloadBattle();
        return;
    }
    SDKMgr::ShowToast("More energy required!");
    OpenUI(kStaminaView, false, &transform());
}

void OverView::ReloadBattle()
{
    m_Leaving = true;
    if (engine::Ref<UIBase> loading = OpenUI("Loading", false)) {
        loading->Show("BattleScene");
    } else {
        engine::Log::Error(
            "OverView: the window \"Loading\" is missing, so the battle cannot be loaded again");
    }
}

// ---- Back ----

void OverView::OnClickBack()
{
    if (m_Leaving || m_RatePending) {
        return;
    }
    GameManager& manager = GameManager::Instance();
    if (manager.m_ShowAppRate) {
        manager.m_ShowAppRate = false;
        if (OpenUI(kRateView, false, &transform())) {
            m_RatePending = true;
            return;
        }
    }
    ShowInterstitialThenLeave();
}

void OverView::ShowInterstitialThenLeave()
{
    m_Leaving = true;
    if (!UserModel::Instance().ShowInterstitial_gameover_Ad()) {
        LeaveToMainMenu();
        return;
    }
    SendShowInterstital(1);
    const engine::Ref<OverView> self(*this);
    SDKMgr::ShowInterstital("interstitial_gameover",
                            [self](const std::optional<std::string>&, std::int32_t type) {
                                if (type == 3) {
                                    SendShowInterstital(2);
                                }
                                if ((type == 2 || type == 3) && self) {
                                    self->LeaveToMainMenu();
                                }
                            });
    SDKMgr::TrackEvent("interstitial_gameover", SDKMgr::TokenOf("interstitial_gameover"));
}

void OverView::LeaveToMainMenu()
{
    GameManager::Instance().LoadMainScene();
}

void OverView::BeforOnDestroy()
{
    GameManager& manager = GameManager::Instance();
    if (!manager.isTry && setCD) {
        manager.lastTryWeaponTime = engine::Time::GameTime();
        manager.showTryWeaponCD = kRefusedTryCD;
    }
}

// ---- Helpers ----

void OverView::SetTexts(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value)
{
    for (const engine::Ref<engine::Text>& text : texts) {
        if (text) {
            text->SetText(value);
        }
    }
}

void OverView::FitWidthToText(const std::vector<engine::Ref<engine::Text>>& texts)
{
    for (const engine::Ref<engine::Text>& text : texts) {
        if (!text) {
            continue;
        }
        if (engine::RectTransform* rect = text->rectTransform()) {
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, std::ceil(text->PreferredSize().x));
        }
    }
}

void OverView::SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

void OverView::SetShown(const engine::Ref<engine::Button>& button, bool shown)
{
    if (button) {
        button->gameObject().SetActive(shown);
    }
}

engine::Ref<engine::GameObject> OverView::BoxObject() const
{
    return Go_Box ? engine::Ref<engine::GameObject>(Go_Box->gameObject()) : engine::Ref<engine::GameObject>();
}

bool OverView::IsShown(const engine::Ref<engine::Button>& button)
{
    return button && button->gameObject().ActiveSelf();
}

} // namespace game
