#include "engine/ui/Shadow.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void Shadow::Reflect(TypeBuilder<Shadow>& builder)
{
    builder.Field("m_EffectColor", &Shadow::m_EffectColor)
        .Field("m_EffectDistance", &Shadow::m_EffectDistance)
        .Field("m_UseGraphicAlpha", &Shadow::m_UseGraphicAlpha);
}

void Outline::Reflect(TypeBuilder<Outline>& builder)
{
    builder.Inherit<Shadow>();
}

} // namespace engine
