#include "engine/render/3d/SceneRenderSettings.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/RenderSettings.h"

namespace engine {

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& b)
{
    b.Field("m_AmbientLight", &SceneRenderSettings::m_AmbientLight)
        .Field("m_Fog", &SceneRenderSettings::m_Fog)
        .Field("m_FogColor", &SceneRenderSettings::m_FogColor)
        .Field("m_FogStart", &SceneRenderSettings::m_FogStart)
        .Field("m_FogEnd", &SceneRenderSettings::m_FogEnd)
        .Field("m_SkyTop", &SceneRenderSettings::m_SkyTop)
        .Field("m_SkyHorizon", &SceneRenderSettings::m_SkyHorizon)
        .Field("m_SkyBottom", &SceneRenderSettings::m_SkyBottom)
        .Field("m_SkyRotation", &SceneRenderSettings::m_SkyRotation)
        .Field("m_SkyClouds", &SceneRenderSettings::m_SkyClouds);
}

void SceneRenderSettings::Apply() const
{
    RenderSettings::SetAmbientLight(m_AmbientLight);
    RenderSettings::SetFog({m_Fog, m_FogColor, m_FogStart, m_FogEnd});
    SkySettings sky;
    sky.Top = m_SkyTop;
    sky.Horizon = m_SkyHorizon;
    sky.Bottom = m_SkyBottom;
    sky.Rotation = m_SkyRotation;
    sky.Clouds = m_SkyClouds;
    RenderSettings::SetSky(sky);
}

} // namespace engine
