#include "game/main/LoginScene.h"

#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "game/config/Const.h"
#include "game/model/SoundManager.h"
#include "game/model/UserModel.h"
#include "game/sdk/SDKMgr.h"

namespace game {

void LoginScene::Reflect(engine::TypeBuilder<LoginScene>& builder)
{
    builder.Inherit<SceneCtr>().Field("loginBtn", &LoginScene::loginBtn);
}

void LoginScene::OnAwake()
{
    SceneCtr::OnAwake();
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    if (loginBtn) {
        loginBtn->OnClick().Add([self = engine::Ref<LoginScene>(*this)] {
            if (LoginScene* scene = self.TryGet()) {
                scene->OnClickLogin();
            }
        });
    }
    Const::InitFromTable();
}

void LoginScene::Start()
{
    SoundManager::Instance().PlayBGM("login");
}

void LoginScene::OnClickLogin()
{
    if (m_Entering) {
        return;
    }
    SDKMgr::doLogin(
        [self = engine::Ref<LoginScene>(*this)](bool success) {
            if (LoginScene* scene = self.TryGet()) {
                scene->m_Entering = true;
            }
            OnLoginResult(success);
        },
        true);
}

void LoginScene::OnLoginResult(bool success)
{
    UserModel& user = UserModel::Instance();
    if (success) {
        user.FacebookLogined = true;
        if (!user.IsFacebookLoginRewarded()) {
            user.SetIsFacebookLoginRewarded(true);
        }
    }
    user.SetHasEnteredGame(true);
    engine::SceneManager::LoadScene(kMainMenuScene);
}

} // namespace game
