#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <optional>

namespace engine {
template <class T> class TypeBuilder;
}

namespace game {

// Moves an element for tall screens when it starts, by r = height / width: a landscape screen (r <= 1) puts
// it at NormalPos; up to r = 1.77 it keeps the position its scene gave it; above, it moves from NormalPos
// toward MaxAdaptivePos, reaching it at r = 2.22.
class AdaptiveComponent final : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<AdaptiveComponent>& b);

    // The local position for a screen of that size, or none when the element keeps its own.
    static std::optional<glm::vec3> PositionFor(int width, int height, const glm::vec3& normalPos,
                                                const glm::vec3& maxAdaptivePos);

    glm::vec3 NormalPos{0.0f};
    glm::vec3 MaxAdaptivePos{0.0f};

protected:
    void Start() override;
};

} // namespace game
