/*
 * Fills and claims a reward popup whose look depends on the asset type in its AssetChangeArgs
 * payload. Show copies the payload into m_AssetChangeArgs, switches the matching picture on and
 * writes the amount. Claim later reads that same copy to pick the events to send, runs the
 * payload's close action and closes the window. Show therefore has to come before the claim click,
 * which OnAwake wires to the button. Claim adds no currency itself; it only notifies.
 */
#include "game/board/WindowsView.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/IdleWeaponView.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventName.h"
#include "game/model/UserModel.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <string>

namespace game {

namespace {

// Empty references are skipped, so a prefab may leave a picture out. T is either a GameObject or a
// component that belongs to one.
template <class T> void SetShown(const engine::Ref<T>& item, bool shown)
{
    if (!item) {
        return;
    }
    // The compile-time branch keeps gameObject() from being required of GameObject itself, which
    // is the type of imgRewardGift.
    engine::GameObject& object = [&]() -> engine::GameObject& {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return *item;
        } else {
            return item->gameObject();
        }
    }();
    // SetActive is called only on a real change, so showing the same type twice does not toggle
    // the objects again.
    if (object.ActiveSelf() != shown) {
        object.SetActive(shown);
    }
}

} // namespace

void WindowsView::Reflect(engine::TypeBuilder<WindowsView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("btnClaim", &WindowsView::btnClaim)
        .Field("imgRewardGift", &WindowsView::imgRewardGift)
        .Field("imgCoins", &WindowsView::imgCoins)
        .Field("imgRewardBox", &WindowsView::imgRewardBox)
        .Field("imgRewardDiamond", &WindowsView::imgRewardDiamond)
        .Field("imgRewardTili", &WindowsView::imgRewardTili)
        .Field("imgRewardQiang", &WindowsView::imgRewardQiang)
        .Field("txtNum", &WindowsView::txtNum);
}

void WindowsView::OnAwake()
{
    // The handler captures this and reads the payload only at click time, so wiring it before Show
    // has run is fine.
    if (btnClaim) {
        RegBtnClick(*btnClaim, [this](engine::Transform&) { Claim(); });
    }
}

void WindowsView::OnStart()
{
    RegisterPhoneClickBack();
}

void WindowsView::Show(const UIArg& arg)
{
    auto* args = arg.PayloadAs<AssetChangeArgs>();
    // Refused before anything is stored or shown, so a bad argument leaves the previous payload
    // and pictures as they were.
    if (args == nullptr) {
        throw UIArgError("WindowsView::Show: the argument must be an AssetChangeArgs payload");
    }
    m_AssetChangeArgs = *args;
    const AssetChangeArgs& a = m_AssetChangeArgs;
    // Only the first gun image is switched on or off, although the sprite further down goes to
    // every entry; the empty check guards the index.
    const engine::Ref<engine::Image> gun =
        imgRewardQiang.empty() ? engine::Ref<engine::Image>() : imgRewardQiang[0];
    auto setNum = [this](std::string text) {
        if (txtNum) {
            txtNum->SetText(std::move(text));
        }
    };
    // Every picture is set on each call, so a second Show with another type hides the earlier one.
    // For Gold, txtNum and imgCoins end up visible and the rest hidden. Gift hides txtNum because
    // it has two labels of its own.
    SetShown(txtNum, a.m_AssetTypes != AssetTypes::Gift);
    SetShown(imgCoins, a.m_AssetTypes == AssetTypes::Gold);
    SetShown(imgRewardDiamond, a.m_AssetTypes == AssetTypes::Diamond);
    SetShown(imgRewardTili, a.m_AssetTypes == AssetTypes::Stamina);
    SetShown(gun, a.m_AssetTypes == AssetTypes::Gun);
    SetShown(imgRewardGift, a.m_AssetTypes == AssetTypes::Gift);
    SetShown(imgRewardBox, a.m_AssetTypes == AssetTypes::Box);
    switch (a.m_AssetTypes) {
    case AssetTypes::Diamond:
    case AssetTypes::Stamina:
        setNum("X " + std::to_string(a.m_ChangeNuml));
        break;
    case AssetTypes::Box:
        setNum("X 6");
        break;
    case AssetTypes::Gun: {
        // An intValue of 3 reads "LV. 3 X3"; the count is fixed text.
        setNum("LV. " + std::to_string(a.intValue) + " X3");
        std::shared_ptr<const engine::Sprite> picture;
        // Without the weapon view the picture stays null, and the images are given that null
        // sprite.
        if (GameManager::Instance().m_IdleWeaponView) {
            picture = GameManager::Instance().m_IdleWeaponView->GetWeaponSprite(a.intValue);
        }
        for (const engine::Ref<engine::Image>& image : imgRewardQiang) {
            if (image) {
                image->SetSprite(picture);
            }
        }
        break;
    }
    case AssetTypes::Gift:
        if (imgRewardGift) {
            const engine::Transform& gift = imgRewardGift->transform();
            // The labels are found by child path, so renaming those children leaves their texts
            // unset without an error. A diamond count of 20 is written as "X 20".
            for (const auto& [path, count] : {std::pair{"Reward_Diamond/txtDiamond", a.diamond},
                                              std::pair{"Reward_Stemina/txtStemina", a.stamina}}) {
                if (engine::Ref<engine::Transform> label = gift.Find(path)) {
                    if (engine::Ref<engine::Text> text = label->gameObject().GetComponent<engine::Text>()) {
                        text->SetText("X " + std::to_string(count));
                    }
                }
            }
        }
        break;
    case AssetTypes::Gold:
        setNum("+" + a.showNum);
        break;
    default:
        break;
    }
}

void WindowsView::Claim()
{
    PlayBtnClickSound("ui_button");
    Dispatcher& bus = Dispatcher::Instance();
    switch (m_AssetChangeArgs.m_AssetTypes) {
    case AssetTypes::Diamond:
        bus.Notify(EventName::UI_UpdateDiamond);
        break;
    case AssetTypes::Stamina:
        bus.Notify(EventName::UI_UpdateStamina);
        break;
    case AssetTypes::Gift:
        bus.Notify(EventName::UI_UpdateDiamond);
        bus.Notify(EventName::UI_UpdateStamina);
        break;
    case AssetTypes::Box: {
        UserModel& user = UserModel::Instance();
        // The flag is cleared before the event goes out, so LOGIN handlers already see it as used
        // and a later box claim sends no second event.
        if (user.FirstClickBoxFree()) {
            user.SetFirstClickBoxFree(false);
            LoginArgs login;
            login.loginType = LoginType::FirstClickBoxFree;
            bus.Notify(EventName::LOGIN, login);
        }
        break;
    }
    default:
        break;
    }
    // Run from a copy, so the callable stays intact even if the action replaces the stored
    // payload. It runs before Close, while the window is still open.
    std::function<void()> action = m_AssetChangeArgs.closeAction;
    if (action) {
        action();
    }
    Close();
}

} // namespace game
