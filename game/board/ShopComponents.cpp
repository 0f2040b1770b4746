#include "game/board/ShopComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/ScrollView.h"
#include "game/ui/Scrollbar.h"

namespace game {

void RegisterShopComponents()
{
    engine::ComponentRegistry::Register<ScrollView>("ScrollView");
    engine::ComponentRegistry::Register<Scrollbar>("Scrollbar");
}

} // namespace game
