#pragma once

#include "game/battle/ObjectPool.h"
#include "game/core/Singleton.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Raised when a pool list names the same pool twice; the message names the list's source and both places.
class DuplicatePoolError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// Raised by the placing GetObject for a name without a pool.
class MissingPoolError : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

// The process-wide set of named object pools, made on first use from the resource "pool". Short-lived
// objects shown many times (damage numbers, health bars, coin labels) come from here and go back by being
// deactivated.
class PoolManager : public Singleton<PoolManager>
{
public:
    // A manager of the pools of `list`, each with an empty instance list. Throws DuplicatePoolError.
    explicit PoolManager(const ObjectPoolList& list);

    // Replaces every pool with those of `list`. When the list is refused (DuplicatePoolError) the pools
    // stay as they were.
    void Reset(const ObjectPoolList& list);

    // Gives every pool a new empty instance list; the battle scene calls it when it starts, as the
    // instances of the scene before went with it.
    void InitAllPool();

    // An object of the named pool; for a name without a pool, logs the error and returns an empty handle.
    engine::Ref<engine::GameObject> GetObject(std::string_view poolName);
    // An object of the named pool placed at `pos` with rotation `qua` (world values). Throws MissingPoolError
    // for a name without a pool.
    engine::GameObject& GetObject(std::string_view poolName, const glm::vec3& pos, const glm::quat& qua);

    // The named pool's Prewarm; for a name without a pool, logs the error.
    void Prewarm(std::string_view poolName, std::int32_t count, engine::Transform* parent);
    // Deactivates `go` when it belongs to a pool (the first pool whose list holds it); an empty handle or an
    // object of no pool is left alone.
    void HideObject(engine::Ref<engine::GameObject> go);
    // Deactivates every active object of the named pool; for a name without a pool, logs the error.
    void HideAllObject(std::string_view poolName);

    // The named pool, or nullptr.
    const ObjectPool* FindPool(std::string_view poolName) const;

private:
    friend class Singleton<PoolManager>;

    // Pools in the order the list gave them, with an index by name.
    struct PoolDict
    {
        std::vector<ObjectPool> m_Pools;
        std::map<std::string, std::size_t, std::less<>> m_Index;
    };

    // The manager of the shipped pools (resource "pool").
    PoolManager();

    static PoolDict BuildPoolDict(const ObjectPoolList& list);
    ObjectPool* Find(std::string_view poolName);
    static void LogMissingPool(std::string_view poolName);

    PoolDict m_poolDict;
};

} // namespace game
