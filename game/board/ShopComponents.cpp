#include "game/board/ShopComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/board/ShopItem.h"
#include "game/board/ShopView.h"
#include "game/ui/ScrollView.h"
#include "game/ui/Scrollbar.h"

namespace game {

void RegisterShopComponents()
{
    engine::ComponentRegistry::Register<ScrollView>("ScrollView");
    engine::ComponentRegistry::Register<Scrollbar>("Scrollbar");
    engine::ComponentRegistry::Register<ShopItem>("ShopItem");
    engine::ComponentRegistry::Register<ShopView>("ShopView");
}

} // namespace game
