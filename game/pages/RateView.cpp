#include "game/pages/RateView.h"

#include "engine/core/DateTime.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/model/UserModel.h"
#include "game/pages/PageButtons.h"
#include "game/sdk/SDKMgr.h"

#include <string>

namespace game {

namespace {

void SetImage(engine::Button& button, const std::shared_ptr<const engine::Sprite>& sprite)
{
    if (engine::Ref<engine::Image> image = button.GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
    }
}

} // namespace

void RateView::Reflect(engine::TypeBuilder<RateView>& b)
{
    b.Inherit<UIBase>()
        .Field("lightButton", &RateView::lightButton)
        .Field("blackButton", &RateView::blackButton)
        .Field("lightStar", &RateView::lightStar)
        .Field("blackStar", &RateView::blackStar)
        .Field("btnClose", &RateView::btnClose)
        .Field("btnSubmit", &RateView::btnSubmit)
        .Field("btnStars", &RateView::btnStars);
}

void RateView::OnAwake()
{
    RegAnimatedClick(*this, RequireField(*this, btnClose, "btnClose"), [this] { OnClose(); });
    RegAnimatedClick(*this, RequireField(*this, btnSubmit, "btnSubmit"), [this] { OnSubmit(); });
    for (std::size_t i = 0; i < btnStars.size(); ++i) {
        engine::Button& starButton = RequireField(*this, btnStars[i], "btnStars[" + std::to_string(i) + "]");
        RegBtnClick(
            starButton,
            [this](engine::Transform& target, std::int32_t index) {
                ClickScaleAni(target, [this, index] { OnStar(index); });
            },
            static_cast<std::int32_t>(i));
        starButton.OnClick().Add([this] { PlayBtnClickSound("ui_button"); });
        SetImage(starButton, blackStar);
    }
    ShowSubmit(false);
}

void RateView::OnStar(std::int32_t index)
{
    star = index + 1;
    for (std::size_t j = 0; j < btnStars.size(); ++j) {
        SetImage(*btnStars[j], static_cast<std::int32_t>(j) <= index ? lightStar : blackStar);
    }
    ShowSubmit(true);
}

void RateView::OnSubmit()
{
    if (star < 4) {
        SDKMgr::ShowToast("Thank you for your comments.");
    } else {
        SDKMgr::OpenMarketDetailPage();
    }
    Close();
}

void RateView::OnClose()
{
    Close();
    UserModel& user = UserModel::Instance();
    if (user.ShowRateNum() == 0) {
        user.SetShowRateNum(1);
        user.SetCloseRate(engine::DateTime::Now());
    }
}

void RateView::ShowSubmit(bool enabled)
{
    btnSubmit->SetInteractable(enabled);
    SetImage(*btnSubmit, enabled ? lightButton : blackButton);
}

} // namespace game
