#include "game/battle/EffectPool.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <map>
#include <vector>

namespace game {

namespace {

// The effects made so far, by template and parent (so a reused effect never changes its parent).
using PoolKey = std::pair<const engine::Prefab*, const engine::Transform*>;

std::map<PoolKey, std::vector<engine::Ref<engine::GameObject>>>& Pools()
{
    static std::map<PoolKey, std::vector<engine::Ref<engine::GameObject>>> pools;
    return pools;
}

engine::Ref<engine::GameObject> FreeEffect(std::vector<engine::Ref<engine::GameObject>>& pool)
{
    std::erase_if(pool, [](const engine::Ref<engine::GameObject>& effect) { return !effect.IsValid(); });
    for (const engine::Ref<engine::GameObject>& effect : pool) {
        if (!effect->ActiveSelf()) {
            return effect;
        }
    }
    return {};
}

} // namespace

engine::Ref<engine::GameObject> EffectPool::Spawn(const std::shared_ptr<const engine::Prefab>& prefab,
                                                  engine::Transform* parent, const glm::vec3& position,
                                                  const glm::quat& rotation, float seconds,
                                                  const glm::vec3& velocity, float driftSeconds)
{
    if (!prefab) {
        return {};
    }
    std::vector<engine::Ref<engine::GameObject>>& pool = Pools()[PoolKey(prefab.get(), parent)];
    engine::Ref<engine::GameObject> effect = FreeEffect(pool);
    if (!effect) {
        effect = engine::Instantiate(prefab, parent);
        if (!effect) {
            return {};
        }
        effect->AddComponent<EffectLifetime>();
        pool.push_back(effect);
    }
    effect->transform().SetPositionAndRotation(position, rotation);
    effect->SetActive(true);
    effect->GetComponent<EffectLifetime>()->Begin(seconds, velocity, driftSeconds);
    return effect;
}

void EffectPool::Clear()
{
    Pools().clear();
}

void EffectLifetime::Begin(float seconds, const glm::vec3& velocity, float driftSeconds)
{
    m_left = seconds;
    m_velocity = velocity;
    m_driftLeft = driftSeconds;
}

void EffectLifetime::Update()
{
    const float dt = engine::Time::DeltaTime();
    if (m_velocity != glm::vec3(0.0f) && m_driftLeft > 0.0f) {
        // The last step of the drift is cut so that it ends exactly `velocity * driftSeconds` away.
        const float step = std::min(dt, m_driftLeft);
        m_driftLeft -= step;
        transform().SetPosition(transform().Position() + m_velocity * step);
    }
    m_left -= dt;
    if (m_left <= 0.0f) {
        gameObject().SetActive(false);
    }
}

} // namespace game
