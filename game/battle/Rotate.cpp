#include "game/battle/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void Rotate::Reflect(engine::TypeBuilder<Rotate>& builder)
{
    builder.Field("speed", &Rotate::speed);
}

void Rotate::Update()
{
    transform().Rotate(glm::vec3(0.0f, 0.0f, kDegreesPerSecond * engine::Time::DeltaTime()));
}

} // namespace game
