#include "engine/ui/UiLocator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

std::optional<glm::vec2> UiLocator::Locate(GameObject& object)
{
    if (const auto* rect = dynamic_cast<const RectTransform*>(&object.transform())) {
        return RectTransformUtility::WorldToScreenPoint(
            rect->TransformPoint(glm::vec3(rect->rect().Center(), 0.0f)));
    }
    return RectTransformUtility::WorldToScreenPoint(object.transform().Position());
}

} // namespace engine
