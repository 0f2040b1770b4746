#include "engine/showcase/ShowcaseComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/showcase/FillTween.h"
#include "engine/showcase/Spinner.h"
#include "engine/showcase/SpriteCells.h"

namespace engine {

void RegisterShowcaseComponents()
{
    ComponentRegistry::Register<Spinner>("Spinner");
    ComponentRegistry::Register<FillTween>("FillTween");
    ComponentRegistry::Register<SpriteCells>("SpriteCells");
}

} // namespace engine
