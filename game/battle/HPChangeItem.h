#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class DamageArgs;

// A health bar floating over a hit enemy (pooled as "HPItem"): the current-health bar jumps to the new
// value, the trailing bar slides after it in 0.5 s; the bar goes back to its pool 0.5 s after the kill or
// when the enemy is gone.
class HPChangeItem final : public engine::Component
{
public:
    HPChangeItem() = default;

    static void Reflect(engine::TypeBuilder<HPChangeItem>& builder);

    void Show(const DamageArgs& da, bool isReceived);
    void SetView(engine::Ref<engine::Camera> camera, engine::Ref<engine::Canvas> canvas);
    engine::Ref<engine::GameObject> DamageGo() const { return damageGo; }
    float Later() const { return later; }
    float Current() const { return current; }

protected:
    void Update() override;

private:
    void Place();

    engine::Ref<engine::GameObject> damageGo;
    engine::Ref<engine::Image> imgBeforeHP;
    engine::Ref<engine::Image> imgLaterHP;
    float showTimer = 0.0f;
    float timer = 0.0f;
    float later = 1.0f;
    float current = 1.0f;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Canvas> UI_Canvas;
    glm::vec3 offset{0.0f, 2.1f, 0.0f};
    // Set from the first Show until the bar goes back to its pool.
    bool m_shown = false;
};

} // namespace game
