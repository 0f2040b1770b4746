#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

void Physics::Add(Collider& collider)
{
    if (collider.m_Registered >= 0) {
        return;
    }
    collider.m_Registered = static_cast<int>(s_Colliders.size());
    s_Colliders.push_back(&collider);
}

void Physics::Remove(Collider& collider)
{
    int index = collider.m_Registered;
    if (index < 0) {
        return;
    }
    Collider* last = s_Colliders.back();
    s_Colliders[static_cast<size_t>(index)] = last;
    last->m_Registered = index;
    s_Colliders.pop_back();
    collider.m_Registered = -1;
}

bool Physics::Considered(const Collider& collider, int layerMask, QueryTriggerInteraction triggers)
{
    if (!LayerMask(layerMask).Contains(collider.gameObject().Layer())) {
        return false;
    }
    if (!collider.IsTrigger()) {
        return true;
    }
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && s_QueriesHitTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    bool found = false;
    float nearest = maxDistance;
    RaycastHit candidate;
    for (Collider* collider : s_Colliders) {
        if (Considered(*collider, layerMask, triggers) && collider->MayMeet(ray, nearest) &&
            collider->Raycast(ray, nearest, candidate)) {
            nearest = candidate.Distance;
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    RaycastHit candidate;
    for (Collider* collider : s_Colliders) {
        if (Considered(*collider, layerMask, triggers) && collider->MayMeet(ray, maxDistance) &&
            collider->Raycast(ray, maxDistance, candidate)) {
            hits.push_back(candidate);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers)
{
    if (results.empty()) {
        return 0;
    }
    size_t count = 0;
    RaycastHit candidate;
    for (Collider* collider : s_Colliders) {
        // Once the results are full only hits nearer than the furthest kept one matter.
        float reach = count == results.size() ? results[count - 1].Distance : maxDistance;
        if (!Considered(*collider, layerMask, triggers) || !collider->MayMeet(ray, reach) ||
            !collider->Raycast(ray, reach, candidate)) {
            continue;
        }
        size_t at = count < results.size() ? count++ : count - 1;
        while (at > 0 && results[at - 1].Distance > candidate.Distance) {
            results[at] = results[at - 1];
            --at;
        }
        results[at] = candidate;
    }
    return static_cast<int>(count);
}

} // namespace engine
