#include "game/board/IdleWeaponView.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/PermanentView.h"
#include "game/config/Const.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventName.h"
#include "game/core/GameManager.h"
#include "game/core/Loading.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/sdk/SDKMgr.h"

#include <string>

namespace game {

void IdleWeaponView::Reflect(engine::TypeBuilder<IdleWeaponView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("btnGame", &IdleWeaponView::btnGame)
        .Field("btnSet", &IdleWeaponView::btnSet)
        .Field("txtCurrentLevel", &IdleWeaponView::txtCurrentLevel);
}

void IdleWeaponView::OnAwake()
{
    GameManager& manager = GameManager::Instance();
    manager.m_AddHomePage = true;
    RegisterPhoneClickBack();
    manager.m_IdleWeaponView = engine::Ref<IdleWeaponView>(*this);
}

void IdleWeaponView::Show(const UIArg& arg)
{
    m_PermanentView = arg.WindowAs<PermanentView>();
    if (btnGame) {
        RegBtnClick(*btnGame,
                    [this](engine::Transform& button) { ClickScaleAni(button, [this] { OnClickGame(); }); });
        btnGame->OnClick().Add([this] { PlayBtnClickSound("ui_button"); });
    }
    if (btnSet) {
        RegBtnClick(*btnSet,
                    [this](engine::Transform& button) { ClickScaleAni(button, [this] { OnClickSet(); }); });
        btnSet->OnClick().Add([this] { PlayBtnClickSound("ui_button"); });
    }
}

void IdleWeaponView::SetWeaponSprites(std::vector<std::shared_ptr<const engine::Sprite>> weaponSprites,
                                      engine::Ref<engine::Transform> txtParent)
{
    m_WeaponSprites = std::move(weaponSprites);
    m_TextParent = std::move(txtParent);
    m_Text = {};
    if (engine::Transform* parent = m_TextParent.TryGet()) {
        m_Text = parent->Find("Text");
    }
}

void IdleWeaponView::OnStart()
{
    if (txtCurrentLevel) {
        txtCurrentLevel->SetText(std::to_string(LevelModel::Instance().CurrentLevel().ID() - 10000));
    }
}

void IdleWeaponView::OnClickGame()
{
    if (engine::Reachability::InternetReachability() == engine::NetworkReachability::NotReachable) {
        Dispatcher::Instance().Notify(EventName::UI_NotNet);
        return;
    }
    if (!PlayerModel::Instance().GetStamina(Const::Default_OnceGameStamina)) {
        SDKMgr::ShowToast(kNoEnergyToast);
        OpenUI("StaminaView", false);
        return;
    }
    GameManager& manager = GameManager::Instance();
    manager.m_AddHomePage = false;
    manager.LoadPlayScene();
    if (engine::Ref<UIBase> loading = OpenUI(Loading::kWindowName, true)) {
        loading->Show(UIArg(kBattleScene));
    }
    Dispatcher::Instance().Notify("HideTopUI");
}

void IdleWeaponView::OnClickSet()
{
    OpenUI("SetView", false);
}

void IdleWeaponView::OnPhoneClickBack()
{
    OpenUI("QuitUIPage", false);
}

} // namespace game
