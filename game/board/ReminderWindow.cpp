#include "game/board/ReminderWindow.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/model/PlayerModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

namespace game {

namespace {

constexpr std::int32_t kBoostObj = 8;
constexpr std::int32_t kBoxObj = 7;

} // namespace

void ReminderWindow::Reflect(engine::TypeBuilder<ReminderWindow>& builder)
{
    builder.Inherit<UIBase>()
        .Field("btnOK", &ReminderWindow::btnOK)
        .Field("btnClose", &ReminderWindow::btnClose)
        .Field("txtTitle", &ReminderWindow::txtTitle)
        .Field("txtDes", &ReminderWindow::txtDes);
}

void ReminderWindow::OnAwake()
{
    if (btnClose) {
        RegBtnClick(*btnClose,
                    [this](engine::Transform& button) { ClickScaleAni(button, [this] { Close(); }); });
    }
    if (btnOK) {
        RegBtnClick(*btnOK, [this](engine::Transform& button) { ClickScaleAni(button, [this] { OnOk(); }); });
    }
}

void ReminderWindow::VideoLog(std::int32_t type, std::int32_t obj)
{
    VideoLogArgs log;
    log.showType = type;
    log.obj = obj;
    Dispatcher::Instance().Notify("VideoLog", log);
}

void ReminderWindow::Show(const UIArg& arg)
{
    showType = arg.Int();
    const bool boost = showType == 0;
    if (showType != 0 && showType != 1) {
        return;
    }
    if (txtTitle) {
        txtTitle->SetText(boost ? "SPEED x3" : "SUPPLY BOX");
    }
    if (txtDes) {
        txtDes->SetText(boost ? "Get more coins and \n upgrade your guns faster!" : "Get more free guns!");
    }
    if (engine::Ref<engine::GameObject> speed = FindChild("Image/AddSpeed")) {
        speed->SetActive(boost);
    }
    if (engine::Ref<engine::GameObject> box = FindChild("Image/Box")) {
        box->SetActive(!boost);
    }
    VideoLog(1, boost ? kBoostObj : kBoxObj);
    placementName = boost ? "reward_failearning3X" : "reward_failsupplybox";
    const std::string event = boost ? "show_reward_earning3X" : "show_reward_supplypackage";
    SDKMgr::TrackEvent(event, SDKMgr::TokenOf(event));
}

void ReminderWindow::OnOk()
{
    VideoLog(2, showType == 0 ? kBoostObj : kBoxObj);
    const engine::Ref<ReminderWindow> self(*this);
    SDKMgr::ShowRewardedVideo(placementName,
                              [self](const std::optional<std::string>&, std::int32_t type, bool rewarded) {
                                  if (self) {
                                      self->OnVideo(type, rewarded);
                                  }
                              });
}

void ReminderWindow::OnVideo(std::int32_t callbackType, bool rewarded)
{
    const std::int32_t obj = showType == 0 ? kBoostObj : kBoxObj;
    if (callbackType == 1) {
        VideoLog(4, obj);
        return;
    }
    if (callbackType != 3 || !rewarded) {
        return;
    }
    PlayerModel& player = PlayerModel::Instance();
    if (showType == 0) {
        player.SetAcceleratedNum(player.AcceleratedNum() + 1);
        Dispatcher::Instance().Notify("StartAccelerated");
        m_ShowAcceleratedTime = true;
    } else {
        player.GetGiftBox(1);
        GetGetGiftBoxArgs granted;
        granted.m_ShowFreeGunAni = true;
        Dispatcher::Instance().Notify("GetGetGiftBox", granted);
    }
    VideoLog(3, obj);
    Close();
}

void ReminderWindow::BeforOnDestroy()
{
    if (m_ShowAcceleratedTime && PlayerModel::Instance().AcceleratedTime() > 0) {
        Dispatcher::Instance().Notify("ShowAcceleratedTime");
    }
    GameManager::Instance().showReminderTime = engine::Time::GameTime();
}

} // namespace game
