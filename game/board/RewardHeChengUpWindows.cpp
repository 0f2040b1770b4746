/*
 * Shows a weapon upgrade offer and carries it to acceptance or refusal. Show fills in the current
 * and offered weapon and stores the caller's callback; the base class plays the video and calls
 * Grant, which swaps the Selected object for the OK one. The upgrade itself waits for a press on
 * btnOK, so the callback has to stay valid until then. Acceptance and refusal both go through
 * Pace, which writes the limits for the next offer into GameManager.
 */
#include "game/board/RewardHeChengUpWindows.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "game/board/WeaponPicture.h"
#include "game/core/WindowArgs.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

#include <any>
#include <string>

namespace game {

namespace {

// Equals VideoCodeOf(HeChengUp), which the base uses for its click and start entries; the two must
// stay equal for one window's log entries to share a code.
constexpr int32_t kVideoCode = 3;

// An id outside 1..WeaponCount skips the lookup and leaves the name blank: id 0 gives "LV.0" and
// an empty second line.
std::string Label(int32_t id)
{
    WeaponModel& weapons = WeaponModel::Instance();
    const std::string name =
        id >= 1 && id <= weapons.WeaponCount() ? weapons.GetWeaponById(id).WeaponName() : "";
    return "LV." + std::to_string(id) + "\n" + name;
}

// A sprite supplied by the caller wins; the lookup by id is only the fallback. With no sprite and
// an id out of range, the image is given a null sprite.
void Picture(const engine::Ref<engine::Image>& image, std::shared_ptr<const engine::Sprite> sprite,
             int32_t id)
{
    if (!image) {
        return;
    }
    WeaponModel& weapons = WeaponModel::Instance();
    if (!sprite && id >= 1 && id <= weapons.WeaponCount()) {
        sprite = WeaponPicture(id, weapons.GetWeaponById(id).WeaponType());
    }
    image->SetSprite(std::move(sprite));
}

} // namespace

void RewardHeChengUpWindows::Reflect(engine::TypeBuilder<RewardHeChengUpWindows>& builder)
{
    builder.Inherit<RewardWindows>()
        .Field("btnOK", &RewardHeChengUpWindows::btnOK)
        .Field("Selected", &RewardHeChengUpWindows::Selected)
        .Field("OK", &RewardHeChengUpWindows::OK)
        .Field("imgCurrentWeapon", &RewardHeChengUpWindows::imgCurrentWeapon)
        .Field("imgNextWeapon", &RewardHeChengUpWindows::imgNextWeapon)
        .Field("imgNextWeapon2", &RewardHeChengUpWindows::imgNextWeapon2)
        .Field("txtCurrentWeapon", &RewardHeChengUpWindows::txtCurrentWeapon)
        .Field("txtNextWeapon", &RewardHeChengUpWindows::txtNextWeapon)
        .Field("txtNextWeapon2", &RewardHeChengUpWindows::txtNextWeapon2);
}

void RewardHeChengUpWindows::OnAwake()
{
    // The close button is "no thanks" here: it declines, so it must not get the base's plain close.
    engine::Ref<engine::Button> close = btnClose;
    // The base hooks btnClose only when it is set, so emptying the field for the duration of the
    // call keeps its handler off the button. It is put back afterwards because OnStart and Update
    // also use it.
    btnClose = {};
    RewardWindows::OnAwake();
    btnClose = close;
    if (btnClose) {
        RegBtnClick(*btnClose, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { NoThanks(); });
        });
    }
    if (btnOK) {
        RegBtnClick(*btnOK, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] {
                // The callback may be empty. It runs before Close, while the window is still open.
                if (action) {
                    action();
                }
                Close();
            });
        });
    }
}

void RewardHeChengUpWindows::OnStart()
{
    RewardWindows::OnStart();
    if (btnClose) {
        btnClose->gameObject().SetActive(false);
    }
    // Unscaled time keeps the delay running even if the game's time scale is 0. Opened at 10.0,
    // the button appears at 11.5.
    m_CloseShownAt = engine::Time::UnscaledTime() + kCloseDelay;
}

void RewardHeChengUpWindows::Update()
{
    // A negative deadline means nothing is pending, so the button is activated once and later
    // frames skip the block.
    if (m_CloseShownAt >= 0.0f && engine::Time::UnscaledTime() >= m_CloseShownAt) {
        m_CloseShownAt = -1.0f;
        if (btnClose) {
            btnClose->gameObject().SetActive(true);
        }
    }
}

void RewardHeChengUpWindows::Show(const UIArg& arg)
{
    // The cast throws std::bad_any_cast if the argument holds another type, before any widget is
    // changed.
    const auto& args = std::any_cast<const HeChengUpArgs&>(arg.Value());
    Picture(imgCurrentWeapon, args.currentWeaponSp, args.currentWeaponID);
    Picture(imgNextWeapon, args.nextUpWeaponSp, args.nextWeaponID);
    Picture(imgNextWeapon2, args.nextUpWeaponSp, args.nextWeaponID);
    if (txtCurrentWeapon) {
        txtCurrentWeapon->SetText(Label(args.currentWeaponID));
    }
    for (const auto* text : {&txtNextWeapon, &txtNextWeapon2}) {
        if (*text) {
            (*text)->SetText(Label(args.nextWeaponID));
        }
    }
    action = args.action;
    VideoLog(1, kVideoCode);
    SDKMgr::TrackEvent("show_reward_luckybox", SDKMgr::TokenOf("show_reward_luckybox"));
}

// Replaces the base grant, whose HeChengUp case does nothing. OnReward does not close this type
// either, so the window stays open for the OK press.
void RewardHeChengUpWindows::Grant()
{
    Pace(5, 60.0f);
    if (Selected) {
        Selected->SetActive(false);
    }
    if (OK) {
        OK->SetActive(true);
    }
    VideoLog(3, kVideoCode);
}

void RewardHeChengUpWindows::NoThanks()
{
    Close();
    Pace(2, 180.0f);
}

void RewardHeChengUpWindows::Pace(int32_t merges, float cooldown)
{
    GameManager& manager = GameManager::Instance();
    manager.hechengNum = merges;
    manager.hechengTime = 0;
    manager.heChengTimeCD = cooldown;
    manager.lastHeChengTime = engine::Time::GameTime();
}

} // namespace game
