#pragma once

#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <span>
#include <vector>

namespace engine {

class Collider;

// Whether a cast meets trigger colliders: as the global setting says, never, or always.
enum class QueryTriggerInteraction
{
    UseGlobal,
    Ignore,
    Collide
};

// Ray casts against the enabled colliders of active objects. A collider counts when its object's layer is
// in the mask; a collider that contains the ray's origin is not met. Casts look at every collider in turn
// (fine for a few hundred) and allocate nothing, RaycastAll's result excepted.
class Physics
{
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within `maxDistance`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
    {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
    }
    // Every collider met, nearest first (each collider once, where the ray enters it).
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = kInfinity,
               int layerMask = LayerMask::kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hits, as many as `results` holds, nearest first; returns how many it filled.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = LayerMask::kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether casts that use the global setting meet triggers (true at start).
    static bool QueriesHitTriggers() { return s_QueriesHitTriggers; }
    static void SetQueriesHitTriggers(bool hit) { s_QueriesHitTriggers = hit; }
    // The colliders casts look at now.
    static int ColliderCount() { return static_cast<int>(s_Colliders.size()); }

private:
    friend class Collider;

    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static bool Considered(const Collider& collider, int layerMask, QueryTriggerInteraction triggers);

    static inline std::vector<Collider*> s_Colliders;
    static inline bool s_QueriesHitTriggers = true;
};

} // namespace engine
