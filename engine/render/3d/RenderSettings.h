#pragma once

#include "engine/core/Color.h"
#include "engine/render/CameraPass.h"

namespace engine {

// The look of the 3D world that every camera shares: the ambient light, the fog and the sky. Scenes set it
// through a SceneRenderSettings component; game code may change it at any time (the battle turns the sky a
// little each frame). Main thread only.
class RenderSettings
{
public:
    RenderSettings() = delete;

    static Color AmbientLight() { return s_Ambient; }
    static void SetAmbientLight(Color color) { s_Ambient = color; }

    static const FogSettings& Fog() { return s_Fog; }
    static void SetFog(const FogSettings& fog) { s_Fog = fog; }
    static bool FogEnabled() { return s_Fog.Enabled; }
    static void SetFogEnabled(bool enabled) { s_Fog.Enabled = enabled; }

    static const SkySettings& Sky() { return s_Sky; }
    static void SetSky(const SkySettings& sky) { s_Sky = sky; }
    // Degrees the sky is turned about the vertical axis.
    static float SkyRotation() { return s_Sky.Rotation; }
    static void SetSkyRotation(float degrees) { s_Sky.Rotation = degrees; }

    // Back to the defaults (tests, and a program that starts over).
    static void Reset();

private:
    static inline Color s_Ambient = DirectionalLight{}.Ambient;
    static inline FogSettings s_Fog;
    static inline SkySettings s_Sky;
};

} // namespace engine
