#include "game/pages/NoNetUIPage.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/system/Reachability.h"
#include "engine/ui/Button.h"
#include "game/core/EventArgs.h"
#include "game/model/UserModel.h"
#include "game/pages/PageButtons.h"
#include "game/ui/UIMgr.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace game {

void NoNetUIPage::Reflect(engine::TypeBuilder<NoNetUIPage>& b)
{
    b.Inherit<UIBase>().Field("btnCancel", &NoNetUIPage::btnCancel).Field("btnRetry", &NoNetUIPage::btnRetry);
}

void NoNetUIPage::OnAwake()
{
    RegAnimatedClick(*this, RequireField(*this, btnCancel, "btnCancel"), [this] { Cancel(); });
    // The retry starts looking at once; its press animation only answers the press.
    engine::Button& retry = RequireField(*this, btnRetry, "btnRetry");
    RegAnimatedClick(*this, retry);
    RegPlainClick(retry, [this] {
        timer = 1.0f;
        checking = true;
    });
    UserModel& user = UserModel::Instance();
    // A count the store already holds at the top of the range stays there.
    if (user.ShowNotNetNum() < std::numeric_limits<std::int32_t>::max()) {
        user.SetShowNotNetNum(user.ShowNotNetNum() + 1);
    }
    RegisterPhoneClickBack();
}

void NoNetUIPage::Show(const UIArg& arg)
{
    // Opened without a payload, the page keeps no callbacks.
    if (arg.IsEmpty() || (arg.IsPayload() && arg.Payload() == nullptr)) {
        return;
    }
    const NotNetArgs* args = arg.PayloadAs<NotNetArgs>();
    if (args == nullptr) {
        throw UIArgError("NoNetPanel: Show takes a NotNetArgs payload, not another kind of argument");
    }
    ShowPanel(*args);
}

void NoNetUIPage::ShowPanel(const NotNetArgs& args)
{
    if (args.action) {
        action = args.action;
    }
    if (args.closeAction) {
        actionClose = args.closeAction;
    }
}

void NoNetUIPage::OnPhoneClickBack()
{
    // The back key is a press of the cancel button, sound and all.
    PlayBtnClickSound("ui_button");
    ClickScaleAni(RequireField(*this, btnCancel, "btnCancel").transform(), [this] { Cancel(); });
}

void NoNetUIPage::Update()
{
    if (!checking) {
        return;
    }
    if (engine::Reachability::InternetReachability() != engine::NetworkReachability::NotReachable) {
        if (std::function<void()> retried = std::exchange(action, nullptr)) {
            retried();
        }
        engine::Object::Destroy(gameObject());
    }
    // The timer starts at 1, so one frame's look is all a retry gets.
    timer += engine::Time::DeltaTime();
    if (timer > 1.0f) {
        checking = false;
    }
}

void NoNetUIPage::Cancel()
{
    if (actionClose) {
        actionClose();
    }
    engine::Object::Destroy(gameObject());
}

void NoNetUIPage::BeforOnDestroy()
{
    actionClose = nullptr;
    action = nullptr;
    if (UIMgr::HasInstance()) {
        UIMgr::Instance().SetCanBack(true);
    }
}

} // namespace game
