#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/3d/IVisibilityHandler.h"

#include <functional>

namespace engine {
class GameObject;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// Announces an enemy to the battle HUD ("EnemySpawnedToUpdateUI") so that an off-screen arrow can point at
// it, tells the arrow whether the enemy's renderer is in view, and removes the arrow with the enemy.
class LocationComponent final : public engine::Component, public engine::IVisibilityHandler
{
public:
    using ShowingSetter = std::function<void(bool)>;

    LocationComponent() = default;

    static void Reflect(engine::TypeBuilder<LocationComponent>& builder);

    // The HUD binds its arrow: the arrow's object and how to tell it the enemy is on screen.
    void SetLocationIndicator(engine::Ref<engine::GameObject> arrow, ShowingSetter setShowing);
    engine::Ref<engine::GameObject> LocationIndicator() const { return m_LocationIndicator; }
    // Removes the HUD arrow, if there is one.
    void Destroy();

    void OnBecameVisible() override { SetShowing(true); }
    void OnBecameInvisible() override { SetShowing(false); }

protected:
    void Start() override;
    void OnDestroy() override { Destroy(); }

private:
    void SetShowing(bool showing);

    engine::Ref<engine::GameObject> m_LocationIndicator;
    ShowingSetter m_setShowing;
};

} // namespace game
