#include "game/battle/ObjectPool.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/system/JsonSyntax.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace game {

using engine::GameObject;
using engine::Ref;
using Json = nlohmann::json;

ObjectPool::ObjectPool(std::string name, std::shared_ptr<const engine::Prefab> prefab, std::int32_t maxCount)
    : m_Name(std::move(name)), m_Prefab(std::move(prefab)), m_MaxCount(maxCount)
{
}

GameObject& ObjectPool::GetObject()
{
    DropDestroyed();
    for (const Ref<GameObject>& entry : m_PrefabList) {
        if (!entry->ActiveSelf()) {
            return *entry;
        }
    }
    if (std::ssize(m_PrefabList) >= m_MaxCount && !m_PrefabList.empty()) {
        engine::Object::Destroy(*m_PrefabList.front());
        m_PrefabList.erase(m_PrefabList.begin());
    }
    GameObject& created = *engine::Instantiate(m_Prefab);
    m_PrefabList.emplace_back(created);
    return created;
}

void ObjectPool::Prewarm(std::int32_t count, engine::Transform* parent)
{
    DropDestroyed();
    const std::int32_t target = std::min(count, m_MaxCount);
    while (std::ssize(m_PrefabList) < target) {
        const Ref<GameObject> created = engine::Instantiate(m_Prefab, parent);
        if (!created) {
            return;
        }
        created->SetActive(false);
        m_PrefabList.push_back(created);
    }
}

bool ObjectPool::Contains(const GameObject& go) const
{
    return std::any_of(m_PrefabList.begin(), m_PrefabList.end(),
                       [&go](const Ref<GameObject>& entry) { return entry.TryGet() == &go; });
}

bool ObjectPool::HideObject(GameObject& go)
{
    if (!Contains(go)) {
        return false;
    }
    go.SetActive(false);
    return true;
}

void ObjectPool::HideAllObject()
{
    DropDestroyed();
    for (const Ref<GameObject>& entry : m_PrefabList) {
        if (entry->ActiveSelf()) {
            entry->SetActive(false);
        }
    }
}

void ObjectPool::InitPool()
{
    m_PrefabList = {};
}

void ObjectPool::DropDestroyed()
{
    // The pool's own rule: an instance destroyed by something else (the window it was parented to, a scene
    // change) or about to be is forgotten here, so it is never handed out and no longer counts towards
    // MaxCount.
    std::erase_if(m_PrefabList, [](const Ref<GameObject>& entry) {
        const GameObject* object = entry.TryGet();
        return object == nullptr || object->IsDestroyRequested();
    });
}

namespace {

std::string Where(const std::string& source, const Json::json_pointer& place)
{
    return source + ": " + (place.empty() ? std::string("/") : place.to_string()) + ": ";
}

[[noreturn]] void Fail(const std::string& source, const Json::json_pointer& place, const std::string& what)
{
    throw engine::AssetError(Where(source, place) + what);
}

Json ParseJson(std::string_view text, const std::string& source)
{
    return engine::ParseJsonFile<Json, engine::AssetError>(text, source);
}

std::shared_ptr<const engine::Prefab> LoadPrefab(const Json& value, const std::string& source,
                                                 const Json::json_pointer& place)
{
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(source, place, "expected the resource path of a prefab, such as \"Battle/ShowDamage\"");
    }
    const std::string& path = value.get_ref<const std::string&>();
    try {
        return engine::Resources::LoadRequired<engine::Prefab>(path);
    } catch (const engine::ResourceError& error) {
        Fail(source, place, "no prefab \"" + path + "\" (" + error.what() + ")");
    } catch (const engine::AssetError& error) {
        Fail(source, place, "the prefab \"" + path + "\" is broken: " + error.what());
    }
}

std::int32_t ReadMaxCount(const Json& value, const std::string& source, const Json::json_pointer& place)
{
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
        value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        Fail(source, place, "expected a whole number of at least 1, got " + value.dump());
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

ObjectPool ReadPool(const Json& entry, const std::string& source, const Json::json_pointer& place)
{
    if (!entry.is_object()) {
        Fail(source, place, "expected a pool object with \"Name\", \"Prefab\" and \"MaxCount\"");
    }
    for (const auto& [key, value] : entry.items()) {
        if (key != "Name" && key != "Prefab" && key != "MaxCount") {
            Fail(source, place / key, "unknown key (a pool has \"Name\", \"Prefab\" and \"MaxCount\")");
        }
    }
    const auto name = entry.find("Name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        Fail(source, place / "Name", "expected the pool's name as a non-empty text");
    }
    if (!entry.contains("Prefab")) {
        Fail(source, place / "Prefab", "missing: the resource path of the pool's prefab");
    }
    std::shared_ptr<const engine::Prefab> prefab = LoadPrefab(entry["Prefab"], source, place / "Prefab");
    const auto maxCount = entry.find("MaxCount");
    return ObjectPool(name->get<std::string>(), std::move(prefab),
                      maxCount == entry.end() ? ObjectPool::kDefaultMaxCount
                                              : ReadMaxCount(*maxCount, source, place / "MaxCount"));
}

} // namespace

ObjectPoolList::ObjectPoolList(std::vector<ObjectPool> pools, std::string source)
    : m_PoolList(std::move(pools)), m_Source(std::move(source))
{
}

std::shared_ptr<const ObjectPoolList> ObjectPoolList::Load(std::string_view path)
{
    if (!engine::Resources::HasLoader(typeid(ObjectPoolList))) {
        engine::Resources::RegisterLoader<ObjectPoolList>({".json"}, [](const engine::ResourceFile& file) {
            return std::make_shared<const ObjectPoolList>(Parse(file.Bytes, file.Source));
        });
    }
    return engine::Resources::LoadRequired<ObjectPoolList>(path);
}

ObjectPoolList ObjectPoolList::Parse(std::string_view text, std::string source)
{
    const Json document = ParseJson(text, source);
    const Json::json_pointer root;
    if (!document.is_object() || !document.contains("PoolList")) {
        Fail(source, root, "expected an object with a \"PoolList\" list");
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "PoolList") {
            Fail(source, root / key, "unknown key (the file has only \"PoolList\")");
        }
    }
    const Json& list = document["PoolList"];
    if (!list.is_array()) {
        Fail(source, root / "PoolList", "expected a list of pools");
    }
    std::vector<ObjectPool> pools;
    pools.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        pools.push_back(ReadPool(list[i], source, root / "PoolList" / i));
    }
    return ObjectPoolList(std::move(pools), std::move(source));
}

} // namespace game
