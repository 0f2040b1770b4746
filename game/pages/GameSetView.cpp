#include "game/pages/GameSetView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/battle/BattleManager.h"
#include "game/config/Const.h"
#include "game/model/Logw.h"
#include "game/model/PlayerModel.h"
#include "game/pages/PageButtons.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

#include <string>

namespace game {

void GameSetView::Reflect(engine::TypeBuilder<GameSetView>& b)
{
    b.Inherit<SettingsPage>()
        .Field("btnHome", &GameSetView::btnHome)
        .Field("btnReplay", &GameSetView::btnReplay);
}

void GameSetView::UpdateView()
{
    SettingsPage::UpdateView();
    Logw::Log("更新界面");
}

void GameSetView::RegisterPageButtons()
{
    RegAnimatedClick(*this, RequireField(*this, btnHome, "btnHome"),
                     [] { GameManager::Instance().LoadMainScene(); });
    RegAnimatedClick(*this, RequireField(*this, btnReplay, "btnReplay"), [this] { Replay(); });
}

void GameSetView::OnSensitivityChanged(std::int32_t sensitivity)
{
    SetBattleSensitive(sensitivity);
}

void GameSetView::ClosePage()
{
    engine::Object::Destroy(gameObject());
}

void GameSetView::Replay()
{
    if (!PlayerModel::Instance().GetStamina(Const::Default_OnceGameStamina)) {
        SDKMgr::ShowToast("More energy required!");
        OpenUI("StaminaView", false);
        return;
    }
    GameManager::Instance().LoadPlayScene();
    // The level is loaded again: the loading window goes to the scene that is active now.
    const std::string scene = engine::Runtime::Current().ActiveScene().Name();
    if (engine::Ref<UIBase> loading = OpenUI("Loading", false)) {
        loading->Show(scene);
    }
}

void GameSetView::SetBattleSensitive(std::int32_t sensitivity)
{
    if (const engine::Ref<BattleManager> battle = BattleManager::GetInstance()) {
        battle->SetSensitive(static_cast<float>(sensitivity));
    }
}

} // namespace game
