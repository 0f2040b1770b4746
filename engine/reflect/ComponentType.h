#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/FieldType.h"
#include "engine/reflect/FieldValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// One serialized field of a component type: its name in files, what it holds, and how to read it from and
// store it into a component of that type.
struct FieldInfo
{
    std::string Name;
    FieldType Type;
    std::function<FieldValue(const Component&)> Get;
    std::function<void(Component&, const FieldValue&, const LinkResolver&)> Set;
};

// A component class as the component registry knows it: the name prefabs use, the C++ type, a factory for
// new instances and the serialized fields. Made by ComponentRegistry::Register.
class ComponentType
{
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, std::type_index type, Factory factory, bool isTransform);
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& Name() const { return m_Name; }
    std::type_index Type() const { return m_Type; }
    // A Transform subclass: it takes the place of an object's Transform instead of joining the components.
    bool IsTransform() const { return m_IsTransform; }
    std::unique_ptr<Component> Create() const { return m_Factory(); }

    const std::vector<FieldInfo>& Fields() const { return m_Fields; }
    const FieldInfo* FindField(std::string_view name) const;
    // Throws std::logic_error for a name used twice or one that files reserve ("type", "enabled").
    void AddField(FieldInfo field);

private:
    std::string m_Name;
    std::type_index m_Type;
    Factory m_Factory;
    bool m_IsTransform = false;
    std::vector<FieldInfo> m_Fields;
};

} // namespace engine
