#include "game/battle/ResultComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BezierDrawLine.h"
#include "game/battle/DieOfCamerAni.h"
#include "game/battle/GameView.h"
#include "game/battle/HideGameObject.h"
#include "game/battle/LocationIndicator.h"
#include "game/battle/OverView.h"
#include "game/battle/ReloadingAni.h"
#include "game/battle/Rotate.h"

namespace game {

void RegisterResultComponents()
{
    engine::ComponentRegistry::Register<GameView>("GameView");
    engine::ComponentRegistry::Register<LocationIndicator>("LocationIndicator");
    engine::ComponentRegistry::Register<DieOfCamerAni>("DieOfCamerAni");
    engine::ComponentRegistry::Register<ReloadingAni>("ReloadingAni");
    engine::ComponentRegistry::Register<Rotate>("Rotate");
    engine::ComponentRegistry::Register<HideGameObject>("HideGameObject");
    engine::ComponentRegistry::Register<OverView>("OverView");
    engine::ComponentRegistry::Register<BezierDrawLine>("BezierDrawLine");
}

} // namespace game
