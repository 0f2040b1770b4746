#include "game/main/GameComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/showcase/ShowcaseComponents.h"
#include "game/art/GameArt.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/ResultComponents.h"
#include "game/board/BoardComponents.h"
#include "game/board/GunArtComponents.h"
#include "game/board/ShopComponents.h"
#include "game/features/FeatureComponents.h"
#include "game/main/GameScene.h"
#include "game/main/GlobalInit.h"
#include "game/main/Loading.h"
#include "game/main/LoginScene.h"
#include "game/main/MainMenuScene.h"
#include "game/model/Logw.h"
#include "game/model/SoundManager.h"
#include "game/net/NetWork.h"
#include "game/net/TestDown.h"
#include "game/pages/PageComponents.h"
#include "game/sdk/SDKMgr.h"
#include "game/sdk/ToastOverlay.h"
#include "game/session/GameManager.h"
#include "game/ui/UIComponents.h"

namespace game {

void RegisterGameComponents()
{
    // Before any prefab names a sprite, so the atlas is laid out once with the game's pictures.
    art::RegisterGameArt();
    // The loading and waiting windows turn the showcase's spinner and sprite cells.
    engine::RegisterShowcaseComponents();
    engine::ComponentRegistry::Register<GameManager>("GameManager", [](engine::TypeBuilder<GameManager>&) {});
    engine::ComponentRegistry::Register<SoundManager>("SoundManager",
                                                      [](engine::TypeBuilder<SoundManager>&) {});
    engine::ComponentRegistry::Register<Logw>("Logw");
    engine::ComponentRegistry::Register<TestDown>("TestDown");
    engine::ComponentRegistry::Register<GlobalInit>("GlobalInit");
    engine::ComponentRegistry::Register<LoginScene>("LoginScene");
    engine::ComponentRegistry::Register<MainMenuScene>("MainMenuScene");
    engine::ComponentRegistry::Register<GameScene>("GameScene");
    engine::ComponentRegistry::Register<Loading>("Loading");
    RegisterBoardComponents();
    RegisterResultComponents();
    engine::ComponentRegistry::Register<NetWork>("NetWork", [](engine::TypeBuilder<NetWork>&) {});
    engine::ComponentRegistry::Register<SDKMgr>("SDKMgr", [](engine::TypeBuilder<SDKMgr>&) {});
    engine::ComponentRegistry::Register<ToastOverlay>("ToastOverlay",
                                                      [](engine::TypeBuilder<ToastOverlay>&) {});
    RegisterUIComponents();
    RegisterPageComponents();
    RegisterShopComponents();
    RegisterGunArtComponents();
    RegisterBattleComponents();
    RegisterFeatureComponents();
}

} // namespace game
