#include "game/board/NewWeaponWindow.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/board/WeaponPicture.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/core/WindowArgs.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/TaskModel.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"

#include <stdexcept>

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

template <class T> void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component) {
        component->gameObject().SetActive(shown);
    }
}

void VideoLog(int32_t showType)
{
    VideoLogArgs log;
    log.showType = showType;
    log.obj = NewWeaponWindow::kVideoCode;
    Dispatcher::Instance().Notify(EventName::VideoLog, log);
}

} // namespace

void NewWeaponWindow::Reflect(engine::TypeBuilder<NewWeaponWindow>& builder)
{
    builder.Inherit<UIBase>()
        .Field("View", &NewWeaponWindow::View)
        .Field("Effect", &NewWeaponWindow::Effect)
        .Field("Effect_compose02", &NewWeaponWindow::Effect_compose02)
        .Field("imgHeWeapon", &NewWeaponWindow::imgHeWeapon)
        .Field("imgLift", &NewWeaponWindow::imgLift)
        .Field("imgRight", &NewWeaponWindow::imgRight)
        .Field("imgWeapon", &NewWeaponWindow::imgWeapon)
        .Field("imgWeaponType", &NewWeaponWindow::imgWeaponType)
        .Field("img_m_Damage", &NewWeaponWindow::img_m_Damage)
        .Field("img_m_Magazine", &NewWeaponWindow::img_m_Magazine)
        .Field("img_m_FireRate", &NewWeaponWindow::img_m_FireRate)
        .Field("img_m_Recoil", &NewWeaponWindow::img_m_Recoil)
        .Field("btnBack", &NewWeaponWindow::btnBack)
        .Field("btnRewardAd", &NewWeaponWindow::btnRewardAd)
        .Field("txtWeaponLevel", &NewWeaponWindow::txtWeaponLevel)
        .Field("txtWeaponName", &NewWeaponWindow::txtWeaponName)
        .Field("txtWeaponID", &NewWeaponWindow::txtWeaponID)
        .Field("txt_m_Damage", &NewWeaponWindow::txt_m_Damage)
        .Field("txt_m_Magazine", &NewWeaponWindow::txt_m_Magazine)
        .Field("txt_m_FireRate", &NewWeaponWindow::txt_m_FireRate)
        .Field("txt_m_Recoil", &NewWeaponWindow::txt_m_Recoil)
        .Field("weaponTypes", &NewWeaponWindow::weaponTypes);
}

void NewWeaponWindow::OnAwake()
{
    if (btnBack) {
        RegBtnClick(*btnBack, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { Close(); });
        });
    }
    if (btnRewardAd) {
        RegBtnClick(*btnRewardAd, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { OnClickRewardAd(); });
        });
    }
}

void NewWeaponWindow::Show(const UIArg& arg)
{
    auto* args = arg.PayloadAs<NewWeaponArgs>();
    if (!args) {
        throw std::invalid_argument("NewWeaponWindow: Show needs a NewWeaponArgs payload");
    }
    SetShown(View, false);
    SetShown(Effect, true);
    m_CloseAction = args->closeAction;
    WeaponModel& weapons = WeaponModel::Instance();
    const Weapon& from = weapons.GetWeaponById(args->m_From_WeaponID);
    const Weapon& to = weapons.GetWeaponById(args->m_To_WeaponID);
    auto fromSprite =
        args->m_From_WeaponSprite ? args->m_From_WeaponSprite : WeaponPicture(from.ID(), from.WeaponType());
    auto toSprite =
        args->m_To_WeaponSprite ? args->m_To_WeaponSprite : WeaponPicture(to.ID(), to.WeaponType());
    for (const auto* image : {&imgLift, &imgRight}) {
        if (*image) {
            (*image)->SetSprite(fromSprite);
        }
    }
    for (const auto* image : {&imgWeapon, &imgHeWeapon}) {
        if (*image) {
            (*image)->SetSprite(toSprite);
        }
    }
    engine::Log::Info("NewWeaponWindow: gun " + std::to_string(to.ID()) + " from two guns " +
                      std::to_string(from.ID()));
    TaskModel::Instance().UnlockedWeapon(to.ID());
    ShowWeapon(to.ID());
    if (imgLift) {
        engine::DOLocalMove(imgLift->transform(), glm::vec3(0.0f), kFlySeconds);
    }
    if (imgRight) {
        engine::DOLocalMove(imgRight->transform(), glm::vec3(0.0f), kFlySeconds).OnComplete([this] {
            StartCoroutine(Merged());
        });
    }
}

void NewWeaponWindow::ShowWeapon(int32_t id)
{
    const Weapon& weapon = WeaponModel::Instance().GetWeaponById(id);
    if (txtWeaponName) {
        txtWeaponName->SetText(weapon.WeaponName());
    }
    if (txtWeaponID) {
        txtWeaponID->SetText(std::to_string(id));
    }
    if (txtWeaponLevel) {
        txtWeaponLevel->SetText("LV." + std::to_string(id));
    }
    const WeaponStatWidgets stats{imgWeaponType, img_m_Damage,   img_m_Magazine, img_m_FireRate, img_m_Recoil,
                                  txt_m_Damage,  txt_m_Magazine, txt_m_FireRate, txt_m_Recoil};
    stats.Show(weapon, false, weaponTypes);
}

// The two guns met: the new one appears, the flash fades, then the window's content comes.
engine::Coroutine NewWeaponWindow::Merged()
{
    SetShown(imgHeWeapon, true);
    SetShown(imgLift, false);
    SetShown(imgRight, false);
    co_await engine::WaitForSeconds{1.0f};
    SetShown(Effect_compose02, false);
    co_await engine::WaitForSeconds{1.0f};
    SetShown(View, true);
    SetShown(Effect, false);
}

void NewWeaponWindow::OnClickRewardAd()
{
    VideoLog(2);
    engine::Ref<NewWeaponWindow> self(*this);
    SDKMgr::ShowRewardedVideo(
        kPlacement, [self](const std::optional<std::string>& placement, int32_t callbackType, bool rewarded) {
            if (NewWeaponWindow* window = self.TryGet()) {
                window->OnVideo(placement, callbackType, rewarded);
            }
        });
}

void NewWeaponWindow::OnVideo(const std::optional<std::string>& /*placement*/, int32_t callbackType,
                              bool rewarded)
{
    if (callbackType == 1) {
        VideoLog(4);
        return;
    }
    if (callbackType != 3 || !rewarded) {
        return;
    }
    VideoLog(3);
    PlayerModel& player = PlayerModel::Instance();
    player.AddDiamond(kRewardDiamonds);
    AssetChangeArgs change =
        AssetChangeArgs::Added(AssetTypes::Diamond, AssetSource::PassLevel, kRewardDiamonds, player.Diamond(),
                               LevelModel::Instance().CurrentLevel().ID());
    engine::Ref<NewWeaponWindow> self(*this);
    change.closeAction = [self] {
        if (NewWeaponWindow* window = self.TryGet()) {
            window->Close();
        }
    };
    if (engine::Ref<UIBase> rewardView = OpenUI("WindowsView", false)) {
        rewardView->Show(UIArg(change));
    }
    DiamondLogArgs log;
    log.type = 1;
    log.sourceId = 6;
    log.diamondNum = kRewardDiamonds;
    Dispatcher::Instance().Notify(EventName::DiamondLog, log);
}

void NewWeaponWindow::ViewOut()
{
    SetShown(btnRewardAd, false);
}

void NewWeaponWindow::ViewGoBack()
{
    SetShown(btnRewardAd, true);
}

void NewWeaponWindow::BeforOnDestroy()
{
    if (m_CloseAction) {
        std::function<void()> action = std::move(m_CloseAction);
        m_CloseAction = nullptr;
        action();
    }
}

} // namespace game
