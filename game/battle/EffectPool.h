#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <limits>
#include <memory>

namespace engine {
class GameObject;
class Prefab;
class Transform;
} // namespace engine

namespace game {

// A short-lived effect (bullet hole, blood, muzzle flash, tracer) made from a template once and then reused:
// it may drift at a constant velocity and goes back to its pool, inactive, when its time is up, so a steady
// battle makes no new objects for its shots.
class EffectPool
{
public:
    EffectPool() = delete;

    static constexpr float kWholeLife = std::numeric_limits<float>::infinity();

    // An effect of `prefab` under `parent`, active, at `position` facing `rotation`, for `seconds`; it drifts
    // at `velocity` for its first `driftSeconds` and then rests where it got to.
    static engine::Ref<engine::GameObject> Spawn(const std::shared_ptr<const engine::Prefab>& prefab,
                                                 engine::Transform* parent, const glm::vec3& position,
                                                 const glm::quat& rotation, float seconds,
                                                 const glm::vec3& velocity = glm::vec3(0.0f),
                                                 float driftSeconds = kWholeLife);
    // Forgets the effects kept (they went with their scene); tests call it between worlds.
    static void Clear();
};

// The clock of one pooled effect.
class EffectLifetime final : public engine::Component
{
public:
    EffectLifetime() = default;

    void Begin(float seconds, const glm::vec3& velocity, float driftSeconds);

protected:
    void Update() override;

private:
    float m_left = 0.0f;
    glm::vec3 m_velocity{0.0f};
    float m_driftLeft = 0.0f;
};

} // namespace game
