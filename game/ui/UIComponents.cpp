#include "game/ui/UIComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/ui/AdaptiveComponent.h"
#include "game/ui/SetCanvas.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace game {

void RegisterUIComponents()
{
    engine::ComponentRegistry::Register<UIBase>("UIBase");
    engine::ComponentRegistry::Register<UIMgr>("UIMgr", [](engine::TypeBuilder<UIMgr>&) {});
    engine::ComponentRegistry::Register<SetCanvas>("SetCanvas");
    engine::ComponentRegistry::Register<AdaptiveComponent>("AdaptiveComponent");
}

} // namespace game
