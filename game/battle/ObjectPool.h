#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefab;
class Transform;
} // namespace engine

namespace game {

// A named pool of instances of one prefab: hands out an inactive instance when it has one, else makes a new
// one, and keeps at most `MaxCount` instances. Objects go back to the pool by being deactivated.
class ObjectPool
{
public:
    static constexpr std::int32_t kDefaultMaxCount = 20;

    ObjectPool(std::string name, std::shared_ptr<const engine::Prefab> prefab,
               std::int32_t maxCount = kDefaultMaxCount);

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<const engine::Prefab>& Prefab() const { return m_Prefab; }
    std::int32_t MaxCount() const { return m_MaxCount; }
    // The instances made so far, oldest first. Entries of destroyed objects stay here until the next
    // GetObject or HideAllObject.
    const std::vector<engine::Ref<engine::GameObject>>& PrefabList() const { return m_PrefabList; }

    // The first inactive instance, in list order; else a new instance of the prefab (a root of the active
    // scene), after destroying the oldest one when the pool is full. The object is not activated here.
    engine::GameObject& GetObject();
    // Makes inactive instances under `parent` until the pool holds `count` (at most MaxCount), so that the
    // first objects handed out are not made while the game runs.
    void Prewarm(std::int32_t count, engine::Transform* parent);
    bool Contains(const engine::GameObject& go) const;
    // Deactivates `go` when it is one of this pool's; returns whether it was.
    bool HideObject(engine::GameObject& go);
    // Deactivates every active instance.
    void HideAllObject();
    // Forgets every instance (a new empty list); the objects themselves are left alone.
    void InitPool();

private:
    void DropDestroyed();

    std::string m_Name;
    std::shared_ptr<const engine::Prefab> m_Prefab;
    std::int32_t m_MaxCount = kDefaultMaxCount;
    std::vector<engine::Ref<engine::GameObject>> m_PrefabList;
};

// The pool configuration asset: the pools the game has, in file order, with their names, prefabs and sizes.
// Read from the resource "pool" (`Resources/pool.json`):
//   {"PoolList": [{"Name": "ShowDamage", "Prefab": "Battle/ShowDamage", "MaxCount": 20}, ...]}
// "MaxCount" may be left out (20).
class ObjectPoolList
{
public:
    ObjectPoolList() = default;
    // A list made in code; `source` names it in errors about its content.
    explicit ObjectPoolList(std::vector<ObjectPool> pools, std::string source = "pool list");

    // Loads the resource at `path` through Resources; throws engine::ResourceError when it is missing and
    // engine::AssetError when it is broken.
    static std::shared_ptr<const ObjectPoolList> Load(std::string_view path = "pool");
    // Reads the JSON above; each prefab is loaded through Resources. `source` names the text in errors
    // ("Resources/pool.json"). Throws engine::AssetError naming the source and the place.
    static ObjectPoolList Parse(std::string_view text, std::string source);

    const std::vector<ObjectPool>& PoolList() const { return m_PoolList; }
    // The file (or other origin) the list came from, for messages.
    const std::string& Source() const { return m_Source; }

private:
    std::vector<ObjectPool> m_PoolList;
    std::string m_Source = "pool list";
};

} // namespace game
