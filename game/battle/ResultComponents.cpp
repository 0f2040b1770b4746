#include "game/battle/ResultComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BezierDrawLine.h"
#include "game/battle/OverView.h"

namespace game {

void RegisterResultComponents()
{
    engine::ComponentRegistry::Register<OverView>("OverView");
    engine::ComponentRegistry::Register<BezierDrawLine>("BezierDrawLine");
}

} // namespace game
