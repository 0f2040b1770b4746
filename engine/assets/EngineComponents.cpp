#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

void RegisterEngineComponents()
{
    // A Transform's values are the "transform" key of an object, not fields.
    ComponentRegistry::Register<Transform>("Transform", [](TypeBuilder<Transform>&) {});
}

} // namespace engine
