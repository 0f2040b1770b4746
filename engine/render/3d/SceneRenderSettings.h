#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/CameraPass.h"

namespace engine {

template <class T> class TypeBuilder;

// A scene's ambient light, fog and sky, written into RenderSettings when the component is enabled (a map or
// a scene file carries one), so the last one enabled wins.
class SceneRenderSettings : public Component
{
public:
    SceneRenderSettings() = default;

    static void Reflect(TypeBuilder<SceneRenderSettings>& b);

    // Writes this component's values into RenderSettings.
    void Apply() const;

protected:
    void OnEnable() override { Apply(); }

private:
    Color m_AmbientLight = DirectionalLight{}.Ambient;
    bool m_Fog = false;
    Color m_FogColor = FogSettings{}.Tint;
    float m_FogStart = FogSettings{}.Start;
    float m_FogEnd = FogSettings{}.End;
    Color m_SkyTop = SkySettings{}.Top;
    Color m_SkyHorizon = SkySettings{}.Horizon;
    Color m_SkyBottom = SkySettings{}.Bottom;
    float m_SkyRotation = 0.0f;
    float m_SkyClouds = 0.0f;
};

} // namespace engine
