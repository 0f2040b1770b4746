#include "game/board/GunArtComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/board/GunModelView.h"

namespace game {

void RegisterGunArtComponents()
{
    engine::ComponentRegistry::Register<GunModelView>("GunModelView");
}

} // namespace game
