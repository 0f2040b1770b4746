#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// A spinner: turns its object about its own forward axis at 60 degrees a second.
class Rotate final : public engine::Component
{
public:
    static constexpr float kDegreesPerSecond = 60.0f;

    Rotate() = default;

    static void Reflect(engine::TypeBuilder<Rotate>& builder);

protected:
    void Update() override;

private:
    // Kept for the prefabs that set it; the turn rate is fixed.
    float speed = 0.0f;
};

} // namespace game
