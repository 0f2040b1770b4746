#include "game/pages/QuitUIPage.h"

#include "engine/ui/Button.h"
#include "game/model/UserModel.h"
#include "game/pages/PageButtons.h"
#include "game/sdk/SDKMgr.h"
#include "game/ui/UIMgr.h"

namespace game {

void QuitUIPage::OnAwake()
{
    RegPlainClick(FindInChildRequired<engine::Button>("btnQuit"), [this] { OnQuit(); });
    RegAnimatedClick(*this, FindInChildRequired<engine::Button>("btnPlayOn"),
                     [this] { engine::Object::Destroy(gameObject()); });
    UIMgr::Instance().SetCanBack(false);
}

void QuitUIPage::BeforOnDestroy()
{
    if (UIMgr::HasInstance()) {
        UIMgr::Instance().SetCanBack(true);
    }
}

void QuitUIPage::OnQuit()
{
    UserModel& user = UserModel::Instance();
    if (user.FirstGameTime()) {
        user.SetFirstGameTime(false);
    }
    if (user.FirstCloseApp()) {
        user.SetFirstCloseApp(false);
    }
    StartCoroutine(QuitLater());
}

engine::Coroutine QuitUIPage::QuitLater()
{
    co_await engine::WaitForSeconds{kQuitDelay};
    SDKMgr::ShowExitDialog();
}

} // namespace game
