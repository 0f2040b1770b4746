#include "engine/render/3d/PostEffects.h"

#include "engine/reflect/TypeBuilder.h"

#include <algorithm>

namespace engine {

void PostEffects::Reflect(TypeBuilder<PostEffects>& b)
{
    b.Property("m_Saturation", &PostEffects::Saturation, &PostEffects::SetSaturation)
        .Field("m_Snow", &PostEffects::m_Snow);
}

void PostEffects::SetSaturation(float saturation)
{
    m_Saturation = std::clamp(saturation, 0.0f, 1.0f);
}

PostSettings PostEffects::ToSettings(float time) const
{
    PostSettings settings;
    settings.Saturation = m_Saturation;
    settings.Snow = m_Snow;
    settings.Time = time;
    return settings;
}

} // namespace engine
