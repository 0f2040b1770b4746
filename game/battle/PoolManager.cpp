#include "game/battle/PoolManager.h"

#include "engine/core/Log.h"

#include <string>
#include <utility>

namespace game {

using engine::GameObject;
using engine::Ref;

PoolManager::PoolManager() : PoolManager(*ObjectPoolList::Load("pool")) {}

PoolManager::PoolManager(const ObjectPoolList& list) : m_poolDict(BuildPoolDict(list)) {}

void PoolManager::Reset(const ObjectPoolList& list)
{
    m_poolDict = BuildPoolDict(list);
}

PoolManager::PoolDict PoolManager::BuildPoolDict(const ObjectPoolList& list)
{
    PoolDict dict;
    const std::vector<ObjectPool>& pools = list.PoolList();
    for (std::size_t i = 0; i < pools.size(); ++i) {
        auto [at, added] = dict.m_Index.try_emplace(pools[i].Name(), i);
        if (!added) {
            throw DuplicatePoolError(list.Source() + ": /PoolList/" + std::to_string(i) +
                                     "/Name: the pool name \"" + pools[i].Name() +
                                     "\" is already used by /PoolList/" + std::to_string(at->second));
        }
        dict.m_Pools.emplace_back(pools[i].Name(), pools[i].Prefab(), pools[i].MaxCount());
    }
    return dict;
}

void PoolManager::InitAllPool()
{
    for (ObjectPool& pool : m_poolDict.m_Pools) {
        pool.InitPool();
    }
}

Ref<GameObject> PoolManager::GetObject(std::string_view poolName)
{
    ObjectPool* pool = Find(poolName);
    if (!pool) {
        LogMissingPool(poolName);
        return nullptr;
    }
    return pool->GetObject();
}

GameObject& PoolManager::GetObject(std::string_view poolName, const glm::vec3& pos, const glm::quat& qua)
{
    ObjectPool* pool = Find(poolName);
    if (!pool) {
        throw MissingPoolError("PoolManager: there is no pool named \"" + std::string(poolName) + "\"");
    }
    GameObject& object = pool->GetObject();
    object.transform().SetPositionAndRotation(pos, qua);
    return object;
}

void PoolManager::Prewarm(std::string_view poolName, std::int32_t count, engine::Transform* parent)
{
    ObjectPool* pool = Find(poolName);
    if (!pool) {
        LogMissingPool(poolName);
        return;
    }
    pool->Prewarm(count, parent);
}

void PoolManager::HideObject(Ref<GameObject> go)
{
    GameObject* object = go.TryGet();
    if (!object) {
        return;
    }
    for (ObjectPool& pool : m_poolDict.m_Pools) {
        if (pool.HideObject(*object)) {
            return;
        }
    }
}

void PoolManager::HideAllObject(std::string_view poolName)
{
    ObjectPool* pool = Find(poolName);
    if (!pool) {
        LogMissingPool(poolName);
        return;
    }
    pool->HideAllObject();
}

const ObjectPool* PoolManager::FindPool(std::string_view poolName) const
{
    auto found = m_poolDict.m_Index.find(poolName);
    return found == m_poolDict.m_Index.end() ? nullptr : &m_poolDict.m_Pools[found->second];
}

ObjectPool* PoolManager::Find(std::string_view poolName)
{
    auto found = m_poolDict.m_Index.find(poolName);
    return found == m_poolDict.m_Index.end() ? nullptr : &m_poolDict.m_Pools[found->second];
}

void PoolManager::LogMissingPool(std::string_view poolName)
{
    engine::Log::Error("没有这个 " + std::string(poolName) + " 池子！");
}

} // namespace game
