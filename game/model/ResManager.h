#pragma once

#include "game/core/Singleton.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace game {

// A small cache of loaded resources by name, in front of the engine's Resources: once it holds 51 names or
// more, asking again for a cached one first releases the oldest until 50 are left. Misses are cached too,
// as null, so an absent file is looked for once.
class ResManager : public Singleton<ResManager>
{
public:
    // ClearUp releases the oldest names while the cache holds more than this many.
    static constexpr std::size_t kMaxCached = 50;

    // One cached name: the resource loaded for it (null when there was none) and the type it was loaded as.
    struct LoadedPrefab
    {
        std::string m_Name;
        std::shared_ptr<const void> m_Resource;
        const std::type_info* m_Type = nullptr;
    };

    // The game uses Instance(); tests may build one of their own.
    ResManager() = default;

    // The resource at `name` ("Audio/ui_button"), loaded on first use and cached; null for an empty name or
    // a resource that does not exist. Throws std::logic_error when the name is cached as another type.
    template <class T> std::shared_ptr<const T> LoadPrefab(std::string_view name)
    {
        return std::static_pointer_cast<const T>(LoadPrefab(name, typeid(T)));
    }
    std::shared_ptr<const void> LoadPrefab(std::string_view name, const std::type_info& type);
    // Releases the resource cached under `name` and forgets the name; nothing when it is not cached.
    void UnLoadPrefab(std::string_view name);
    // Releases the oldest names while 51 or more are cached.
    void ClearUp();

    const std::map<std::string, LoadedPrefab, std::less<>>& LoadedPrefabDict() const
    {
        return m_LoadedPrefabDict;
    }
    // The cached names, oldest first.
    const std::vector<std::string>& ListName() const { return m_ListName; }

private:
    std::shared_ptr<const void> LoadNew(std::string_view name, const std::type_info& type);

    std::map<std::string, LoadedPrefab, std::less<>> m_LoadedPrefabDict;
    std::vector<std::string> m_ListName;
};

} // namespace game
