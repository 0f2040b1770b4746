#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Decimal.h"

namespace engine {
class Text;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The pooled "$" label that pops over a slot on its production ticks and over the trash can when a gun is
// sold: it rises and fades, and goes back to its pool after 0.7 s.
class AddGoldAnimation final : public engine::Component
{
public:
    static constexpr float kLifetime = 0.7f;
    // How far the label rises in its lifetime, in canvas units.
    static constexpr float kRise = 110.0f;

    AddGoldAnimation() = default;
    AddGoldAnimation(const AddGoldAnimation&) = delete;
    AddGoldAnimation& operator=(const AddGoldAnimation&) = delete;

    static void Reflect(engine::TypeBuilder<AddGoldAnimation>& builder);

    // Shows "$" + the amount at `pos`'s world position; a label without a parent joins `parent` first.
    void Show(const Decimal& num, engine::Transform* parent, const engine::Transform& pos);

    engine::Ref<engine::Text> txt;

protected:
    void Update() override;

private:
    float timer = 0.0f;
    float m_StartY = 0.0f;
};

} // namespace game
