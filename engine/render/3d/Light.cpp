#include "engine/render/3d/Light.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/3d/RenderWorld.h"

namespace engine {

void Light::Reflect(TypeBuilder<Light>& b)
{
    b.Field("m_Color", &Light::m_Color).Field("m_Intensity", &Light::m_Intensity);
}

DirectionalLight Light::ToLight() const
{
    DirectionalLight light;
    light.Direction = transform().Forward();
    light.Tint = m_Color;
    light.Intensity = m_Intensity;
    light.Ambient = RenderSettings::AmbientLight();
    return light;
}

void Light::OnEnable()
{
    RenderWorld::Add(*this);
}

void Light::OnDisable()
{
    RenderWorld::Remove(*this);
}

} // namespace engine
