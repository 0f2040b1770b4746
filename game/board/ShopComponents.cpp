/*
 * Maps the name strings of the shop, weapon and reward components to their C++ classes in the
 * engine's component registry.
 */
#include "game/board/ShopComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/board/DragComponent.h"
#include "game/board/DragItemComponent.h"
#include "game/board/NewWeaponWindow.h"
#include "game/board/RewardAddSpeedWindows.h"
#include "game/board/RewardHeChengUpWindows.h"
#include "game/board/RewardWindows.h"
#include "game/board/Reward_Decimal_Windows.h"
#include "game/board/Reward_Offline_Windows.h"
#include "game/board/Reward_TryUse_Windows.h"
#include "game/board/ShopItem.h"
#include "game/board/ShopView.h"
#include "game/board/WeaponView.h"
#include "game/ui/ScrollView.h"
#include "game/ui/Scrollbar.h"

namespace game {

// Needs to run before a prefab that uses one of these names is loaded. The strings are the link to
// the prefabs, so renaming a class here must leave its string alone unless the prefabs change too.
void RegisterShopComponents()
{
    engine::ComponentRegistry::Register<ScrollView>("ScrollView");
    engine::ComponentRegistry::Register<Scrollbar>("Scrollbar");
    engine::ComponentRegistry::Register<ShopItem>("ShopItem");
    engine::ComponentRegistry::Register<ShopView>("ShopView");
    engine::ComponentRegistry::Register<DragComponent>("DragComponent");
    engine::ComponentRegistry::Register<DragItemComponent>("DragItemComponent");
    engine::ComponentRegistry::Register<WeaponView>("WeaponView");
    engine::ComponentRegistry::Register<NewWeaponWindow>("NewWeaponWindow");
    // The base is registered as well as its subclasses: it is a usable window by itself, with
    // m_RewardWindowType choosing what it grants. GiftBox and AddStamina, for example, are handled
    // completely in the base.
    engine::ComponentRegistry::Register<RewardWindows>("RewardWindows");
    engine::ComponentRegistry::Register<RewardAddSpeedWindows>("RewardAddSpeedWindows");
    engine::ComponentRegistry::Register<RewardHeChengUpWindows>("RewardHeChengUpWindows");
    engine::ComponentRegistry::Register<Reward_Offline_Windows>("Reward_Offline_Windows");
    engine::ComponentRegistry::Register<Reward_Decimal_Windows>("Reward_Decimal_Windows");
    engine::ComponentRegistry::Register<Reward_TryUse_Windows>("Reward_TryUse_Windows");
}

} // namespace game
