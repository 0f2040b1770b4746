#include "engine/render/3d/RenderSettings.h"

namespace engine {

void RenderSettings::Reset()
{
    s_Ambient = DirectionalLight{}.Ambient;
    s_Fog = FogSettings{};
    s_Sky = SkySettings{};
}

} // namespace engine
