#include "game/pages/PageComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/pages/AboutUsView.h"
#include "game/pages/GameSetView.h"
#include "game/pages/NoNetUIPage.h"
#include "game/pages/QuitUIPage.h"
#include "game/pages/RateView.h"
#include "game/pages/SetView.h"
#include "game/pages/VersionLabel.h"

namespace game {

void RegisterPageComponents()
{
    engine::ComponentRegistry::Register<GameSetView>("GameSetView");
    engine::ComponentRegistry::Register<SetView>("SetView");
    engine::ComponentRegistry::Register<AboutUsView>("AboutUsView");
    engine::ComponentRegistry::Register<RateView>("RateView");
    engine::ComponentRegistry::Register<QuitUIPage>("QuitUIPage");
    engine::ComponentRegistry::Register<NoNetUIPage>("NoNetUIPage");
    engine::ComponentRegistry::Register<VersionLabel>("VersionLabel", [](auto&) {});
}

} // namespace game
