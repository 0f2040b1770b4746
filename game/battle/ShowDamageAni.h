#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Text;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// A floating damage number (pooled as "ShowDamage"): the value give or take a tenth, flying out from the
// crosshair in a random direction, then fading, then back to its pool.
class ShowDamageAni final : public engine::Component
{
public:
    static constexpr float kFlyDistance = 140.0f;

    ShowDamageAni() = default;

    static void Reflect(engine::TypeBuilder<ShowDamageAni>& builder);

    void Show(std::int32_t damage, engine::Color color);

private:
    engine::Ref<engine::Text> txtShowDamage;
    float dis = 1.0f;
    engine::Color temp;
};

} // namespace game
