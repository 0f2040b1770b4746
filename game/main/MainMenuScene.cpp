#include "game/main/MainMenuScene.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "game/board/IdleWeaponView.h"
#include "game/board/PermanentView.h"
#include "game/config/Const.h"
#include "game/model/SoundManager.h"
#include "game/model/UserModel.h"
#include "game/model/WeaponModel.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <stdexcept>
#include <string>

namespace game {

void MainMenuScene::Reflect(engine::TypeBuilder<MainMenuScene>& builder)
{
    builder.Inherit<SceneCtr>()
        .Field("m_Second", &MainMenuScene::m_Second)
        .Field("IdleWeaponViewParent", &MainMenuScene::IdleWeaponViewParent)
        .Field("IdleShowTest", &MainMenuScene::IdleShowTest)
        .Field("Light_Canvas", &MainMenuScene::Light_Canvas)
        .Field("m_AllGuns", &MainMenuScene::m_AllGuns);
}

const std::shared_ptr<const engine::Sprite>& MainMenuScene::GetSprite(std::int32_t id) const
{
    if (id < 1 || static_cast<std::size_t>(id) > weapons.size()) {
        throw std::out_of_range("MainMenuScene::GetSprite: no gun picture for id " + std::to_string(id) +
                                " (" + std::to_string(weapons.size()) + " pictures)");
    }
    return weapons[static_cast<std::size_t>(id - 1)];
}

void MainMenuScene::OnAwake()
{
    SceneCtr::OnAwake();
    UIMgr::Instance().SetSecond(m_Second);
    if (!Const::isInit) {
        Const::InitFromTable();
    }
}

void MainMenuScene::Start()
{
    GameManager::Instance().m_CanReport = true;
    UserModel::Instance().SetNewInstal(false);
    SoundManager::Instance().StopAllAudio();
    BuildWeapons();
    OpenWindows();
    GameManager::Instance().StartClacStaminaTime();
    SoundManager::Instance().PlayBGM("BGM_01");
}

void MainMenuScene::BuildWeapons()
{
    weapons.clear();
    for (const Weapon& weapon : WeaponModel::Instance().WeaponList()) {
        for (const auto& picture : m_AllGuns) {
            if (picture && picture->Name() == weapon.GunModel()) {
                weapons.push_back(picture);
            }
        }
    }
}

void MainMenuScene::OpenWindows()
{
    UIMgr& ui = UIMgr::Instance();
    engine::Ref<PermanentView> topBar =
        ui.LoadUIByName(kPermanentView, m_Second.TryGet(), true).As<PermanentView>();
    engine::Ref<IdleWeaponView> board =
        ui.LoadUIByName(kIdleWeaponView, IdleWeaponViewParent.TryGet(), true).As<IdleWeaponView>();
    if (!board) {
        return;
    }
    board->Light_Canvas = Light_Canvas;
    board->Show(UIArg(topBar));
    board->SetWeaponSprites(weapons, IdleShowTest);
}

} // namespace game
