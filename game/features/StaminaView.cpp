#include "game/features/StaminaView.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/features/FeatureUi.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/pages/PageButtons.h"
#include "game/sdk/SDKMgr.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::int32_t, StaminaView::kVideosPerDay> kVideoStamina = {2, 3, 4, 5, 12};
constexpr std::int32_t kVideoLogObj = 6;
constexpr const char* kPlacement = "reward_energy";
constexpr const char* kImpression = "show_reward_energy";

void SendVideoLog(std::int32_t showType)
{
    VideoLogArgs log;
    log.showType = showType;
    log.obj = kVideoLogObj;
    Dispatcher::Instance().Notify(EventName::VideoLog, log);
}

AssetChangeArgs StaminaGrant(std::int32_t added, AssetSource source)
{
    return AssetChangeArgs::Added(AssetTypes::Stamina, source, added, PlayerModel::Instance().Stamina(),
                                  LevelModel::Instance().CurrentLevel().ID());
}

} // namespace

void StaminaView::Reflect(engine::TypeBuilder<StaminaView>& b)
{
    b.Inherit<UIBase>()
        .Field("txtDes", &StaminaView::txtDes)
        .Field("txtAddNum", &StaminaView::txtAddNum)
        .Field("txtNum", &StaminaView::txtNum)
        .Field("btnClose", &StaminaView::btnClose)
        .Field("btnReward", &StaminaView::btnReward)
        .Field("btnDiamond", &StaminaView::btnDiamond)
        .Field("black_btn", &StaminaView::black_btn)
        .Field("black_ad", &StaminaView::black_ad)
        .Field("Grids", &StaminaView::Grids);
}

std::int32_t StaminaView::VideoStamina(std::int32_t watched)
{
    return watched >= 0 && watched < kVideosPerDay ? kVideoStamina[static_cast<std::size_t>(watched)] : 0;
}

void StaminaView::OnAwake()
{
    RegBtnClick(RequireField(*this, btnReward, "btnReward"),
                [this](engine::Transform& button) { OnClickVideo(button); });
    SendVideoLog(1);
    SDKMgr::TrackEvent(kImpression, SDKMgr::TokenOf(kImpression));
    Dispatcher::Instance().Notify("StaminaViewOPEN");
}

void StaminaView::OnStart()
{
    RegisterPhoneClickBack();
    RegAnimatedClick(*this, RequireField(*this, btnClose, "btnClose"), [this] { Close(); });
    if (btnDiamond) {
        RegAnimatedClick(*this, *btnDiamond, [this] { BuyWithDiamonds(); });
    }
    UpdateShow();
}

void StaminaView::BeforOnDestroy()
{
    Dispatcher::Instance().Notify("StaminaViewCLOSE");
}

void StaminaView::UpdateShow()
{
    const std::int32_t watched = PlayerModel::Instance().StaminaAdTime();
    feature_ui::SetText(txtNum, "(" + std::to_string(watched) + "/" + std::to_string(kVideosPerDay) + ")");
    if (watched >= kVideosPerDay) {
        if (engine::Ref<engine::Image> picture = btnReward->gameObject().GetComponent<engine::Image>()) {
            picture->SetSprite(black_btn);
        }
        if (engine::Ref<engine::GameObject> icon = feature_ui::ChildOf(btnReward, "Image")) {
            if (engine::Ref<engine::Image> picture = icon->GetComponent<engine::Image>()) {
                picture->SetSprite(black_ad);
            }
        }
        feature_ui::SetText(txtDes, "Come back tomorrow");
        feature_ui::SetText(txtAddNum, "2");
    } else {
        feature_ui::SetText(txtDes, "Watch the video and enjoy more energy!");
        feature_ui::SetText(txtAddNum, std::to_string(VideoStamina(watched)));
    }
    for (std::size_t i = 0; i < Grids.size(); ++i) {
        feature_ui::SetShown(Grids[i], static_cast<std::int32_t>(i) < watched);
    }
}

void StaminaView::OnClickVideo(engine::Transform& button)
{
    PlayBtnClickSound("ui_button");
    if (PlayerModel::Instance().StaminaAdTime() >= kVideosPerDay) {
        return;
    }
    const engine::Ref<StaminaView> self(*this);
    ClickScaleAni(button, [self] {
        SendVideoLog(2);
        SDKMgr::ShowRewardedVideo(kPlacement, [self](const std::optional<std::string>& placement,
                                                     std::int32_t callbackType, bool rewarded) {
            // The window may have closed while the video played; its grant then waits for no window.
            if (StaminaView* view = self.TryGet()) {
                view->OnReward(placement, callbackType, rewarded);
            }
        });
    });
}

void StaminaView::OnReward(const std::optional<std::string>& /*placementName*/, std::int32_t callbackType,
                           bool rewarded)
{
    if (callbackType == 1) {
        SendVideoLog(4);
        return;
    }
    if (callbackType != 3 || !rewarded) {
        return;
    }
    SendVideoLog(3);
    PlayerModel& player = PlayerModel::Instance();
    const std::int32_t watched = player.StaminaAdTime();
    const std::int32_t added = VideoStamina(watched);
    player.AddStamina(added);
    player.SetStaminaAdTime(watched + 1);
    UpdateShow();
    feature_ui::OpenAssetWindow(*this, StaminaGrant(added, AssetSource::AD));
    showAni = true;
}

void StaminaView::BuyWithDiamonds()
{
    PlayerModel& player = PlayerModel::Instance();
    if (!player.GetDiamond(kDiamondPrice)) {
        if (engine::Ref<UIBase> shop = OpenUI("IAPView", false)) {
            shop->Show(UIArg(4));
        }
        return;
    }
    player.AddStamina(kDiamondStamina);
    feature_ui::OpenAssetWindow(*this, StaminaGrant(kDiamondStamina, AssetSource::Buy));
    DiamondLogArgs log;
    log.type = 2;
    log.sourceId = 3;
    log.diamondNum = kDiamondPrice;
    Dispatcher::Instance().Notify(EventName::DiamondLog, log);
    Close();
}

void StaminaView::ViewOut()
{
    feature_ui::SetShown(btnReward, false);
}

void StaminaView::ViewGoBack()
{
    feature_ui::SetShown(btnReward, true);
    if (showAni) {
        UpdateShow();
    }
}

} // namespace game
