#include "game/model/ResManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <stdexcept>

namespace game {

std::shared_ptr<const void> ResManager::LoadPrefab(std::string_view name, const std::type_info& type)
{
    if (name.empty()) {
        return nullptr;
    }
    if (!m_LoadedPrefabDict.contains(name)) {
        return LoadNew(name, type);
    }
    ClearUp();
    const auto cached = m_LoadedPrefabDict.find(name);
    if (cached == m_LoadedPrefabDict.end()) {
        return LoadNew(name, type);
    }
    const LoadedPrefab& entry = cached->second;
    if (*entry.m_Type != type) {
        throw std::logic_error("ResManager::LoadPrefab: \"" + std::string(name) + "\" is cached as " +
                               engine::TypeName(*entry.m_Type) + ", not as " + engine::TypeName(type));
    }
    return entry.m_Resource;
}

void ResManager::UnLoadPrefab(std::string_view requested)
{
    // A copy, since the caller's text may be one of the names removed here.
    const std::string name(requested);
    const auto cached = m_LoadedPrefabDict.find(name);
    if (cached == m_LoadedPrefabDict.end()) {
        return;
    }
    engine::Resources::UnloadErased(*cached->second.m_Type, name);
    m_LoadedPrefabDict.erase(cached);
    std::erase(m_ListName, name);
}

void ResManager::ClearUp()
{
    while (m_ListName.size() > kMaxCached) {
        UnLoadPrefab(m_ListName.front());
    }
}

std::shared_ptr<const void> ResManager::LoadNew(std::string_view name, const std::type_info& type)
{
    auto resource = engine::Resources::LoadErased(type, name, engine::IfMissing::ReturnNull);
    std::string key(name);
    m_LoadedPrefabDict.insert_or_assign(key, LoadedPrefab{key, resource, &type});
    m_ListName.push_back(std::move(key));
    return resource;
}

} // namespace game
