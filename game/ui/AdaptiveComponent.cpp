#include "game/ui/AdaptiveComponent.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/system/Screen.h"

#include <algorithm>

namespace game {

namespace {

// The height / width ratio from which elements move, and the span over which they reach the far position.
constexpr float kStartRatio = 1.77f;
constexpr float kRatioSpan = 0.45f;

} // namespace

void AdaptiveComponent::Reflect(engine::TypeBuilder<AdaptiveComponent>& b)
{
    b.Field("NormalPos", &AdaptiveComponent::NormalPos)
        .Field("MaxAdaptivePos", &AdaptiveComponent::MaxAdaptivePos);
}

std::optional<glm::vec3> AdaptiveComponent::PositionFor(int width, int height, const glm::vec3& normalPos,
                                                        const glm::vec3& maxAdaptivePos)
{
    if (width <= 0) {
        return std::nullopt;
    }
    const float r = static_cast<float>(height) / static_cast<float>(width);
    if (r <= 1.0f) {
        return normalPos;
    }
    const float t = (r - kStartRatio) / kRatioSpan;
    if (t <= 0.0f) {
        return std::nullopt;
    }
    return normalPos + (maxAdaptivePos - normalPos) * std::min(t, 1.0f);
}

void AdaptiveComponent::Start()
{
    if (auto position =
            PositionFor(engine::Screen::Width(), engine::Screen::Height(), NormalPos, MaxAdaptivePos)) {
        transform().SetLocalPosition(*position);
    }
}

} // namespace game
