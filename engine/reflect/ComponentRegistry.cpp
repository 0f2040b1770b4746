#include "engine/reflect/ComponentRegistry.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

struct Registry
{
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

ComponentType::ComponentType(std::string name, std::type_index type, Factory factory, bool isTransform)
    : m_Name(std::move(name)), m_Type(type), m_Factory(std::move(factory)), m_IsTransform(isTransform)
{
}

const FieldInfo* ComponentType::FindField(std::string_view name) const
{
    for (const FieldInfo& field : m_Fields) {
        if (field.Name == name) {
            return &field;
        }
    }
    return nullptr;
}

void ComponentType::AddField(FieldInfo field)
{
    if (field.Name == "type" || field.Name == "enabled") {
        throw std::logic_error("component '" + m_Name + "': the field name '" + field.Name +
                               "' is reserved in prefab files");
    }
    if (FindField(field.Name)) {
        throw std::logic_error("component '" + m_Name + "' lists the field '" + field.Name + "' twice");
    }
    m_Fields.push_back(std::move(field));
}

const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    Registry& registry = TheRegistry();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type)
{
    Registry& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, type] : TheRegistry().byName) {
        names.push_back(name);
    }
    return names;
}

const ComponentType* ComponentRegistry::Existing(const std::string& name, std::type_index type)
{
    const ComponentType* byName = Find(name);
    const ComponentType* byType = Find(type);
    if (byName && byName == byType) {
        return byName;
    }
    if (byName) {
        throw std::logic_error("component name '" + name + "' is already registered for another class");
    }
    if (byType) {
        throw std::logic_error("cannot register '" + name + "': its class is already registered as '" +
                               byType->Name() + "'");
    }
    return nullptr;
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type)
{
    Registry& registry = TheRegistry();
    const ComponentType& added = *type;
    registry.byType[type->Type()] = &added;
    registry.byName.emplace(type->Name(), std::move(type));
    return added;
}

} // namespace engine
