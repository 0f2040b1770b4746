#include "engine/assets/PrefabWriter.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/ComponentRegistry.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

using Json = nlohmann::json;

// The shortest decimal text that reads back as the same float, so 0.1f is written 0.1.
double Shortest(float value)
{
    char text[32];
    auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

Json Numbers(const glm::vec4& values, int count)
{
    Json array = Json::array();
    for (int i = 0; i < count; ++i) {
        array.push_back(Shortest(values[i]));
    }
    return array;
}

class Writer
{
public:
    explicit Writer(const GameObject& root) { CollectPaths(root, ""); }

    Json WriteObject(const GameObject& object) const
    {
        Json entry = Json::object();
        entry["name"] = object.Name();
        if (!object.ActiveSelf()) {
            entry["active"] = false;
        }
        if (object.Tag() != "Untagged") {
            entry["tag"] = object.Tag();
        }
        if (object.Layer() != 0) {
            entry["layer"] = object.Layer();
        }
        if (Json transform = WriteTransform(object.transform()); !transform.empty()) {
            entry["transform"] = std::move(transform);
        }
        if (Json components = WriteComponents(object); !components.empty()) {
            entry["components"] = std::move(components);
        }
        const Transform& transform = object.transform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            entry["children"].push_back(WriteObject(transform.GetChild(i).gameObject()));
        }
        return entry;
    }

private:
    void CollectPaths(const GameObject& object, const std::string& path)
    {
        m_Paths[&object] = path;
        const Transform& transform = object.transform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            const GameObject& child = transform.GetChild(i).gameObject();
            CollectPaths(child, path.empty() ? child.Name() : path + "/" + child.Name());
        }
    }

    static Json WriteTransform(const Transform& transform)
    {
        Json entry = Json::object();
        if (transform.LocalPosition() != glm::vec3(0.0f)) {
            entry["position"] = Numbers(glm::vec4(transform.LocalPosition(), 0.0f), 3);
        }
        if (transform.LocalRotation() != Quaternion::Identity()) {
            entry["rotation"] = Numbers(glm::vec4(transform.LocalEulerAngles(), 0.0f), 3);
        }
        if (transform.LocalScale() != glm::vec3(1.0f)) {
            entry["scale"] = Numbers(glm::vec4(transform.LocalScale(), 0.0f), 3);
        }
        return entry;
    }

    Json WriteComponents(const GameObject& object) const
    {
        Json components = Json::array();
        for (int i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = object.ComponentAt(i);
            if (i == 0 && std::type_index(typeid(component)) == std::type_index(typeid(Transform))) {
                continue;
            }
            const ComponentType* type = ComponentRegistry::FindFor(component);
            if (!type) {
                throw AssetError("cannot write '" + object.Name() + "': its component " +
                                 TypeName(typeid(component)) + " is not registered");
            }
            Json entry = Json::object();
            entry["type"] = type->Name();
            if (!component.Enabled()) {
                entry["enabled"] = false;
            }
            for (const FieldInfo& field : type->Fields()) {
                entry[field.Name] = WriteValue(field.Type, field.Get(component));
            }
            components.push_back(std::move(entry));
        }
        return components;
    }

    Json WriteValue(const FieldType& type, const FieldValue& value) const
    {
        if (value.IsNull()) {
            return nullptr;
        }
        switch (type.Kind) {
        case FieldKind::Bool:
            return value.As<bool>();
        case FieldKind::Int32:
        case FieldKind::Int64:
            return value.As<std::int64_t>();
        case FieldKind::Enum:
            return WriteEnum(type, value.As<std::int64_t>());
        case FieldKind::Float:
            return Shortest(static_cast<float>(value.As<double>()));
        case FieldKind::Double:
            return value.As<double>();
        case FieldKind::String:
            return value.As<std::string>();
        case FieldKind::Vec2:
            return Numbers(value.As<glm::vec4>(), 2);
        case FieldKind::Vec3:
            return Numbers(value.As<glm::vec4>(), 3);
        case FieldKind::Vec4:
            return Numbers(value.As<glm::vec4>(), 4);
        case FieldKind::Quat:
            return Numbers(glm::vec4(Quaternion::EulerAngles(value.As<glm::quat>()), 0.0f), 3);
        case FieldKind::Color:
            return value.As<Color>().ToHex();
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return WriteLink(value.As<ObjectLink>());
        case FieldKind::Prefab:
            return WritePath("prefab", value.As<PrefabLink>().Path);
        case FieldKind::Asset:
            return WritePath("asset", Resources::PathOf(value.As<FieldValue::Asset>().get()));
        case FieldKind::List:
            return WriteList(type, value.As<FieldValue::List>());
        case FieldKind::Struct:
            return WriteStruct(type, value.As<FieldValue::List>());
        }
        return nullptr;
    }

    static Json WriteEnum(const FieldType& type, std::int64_t number)
    {
        for (const EnumName& each : type.EnumNames) {
            if (each.Value == number) {
                return each.Name;
            }
        }
        return number;
    }

    Json WriteLink(const ObjectLink& link) const
    {
        auto found = m_Paths.find(link.Object);
        return found == m_Paths.end() ? Json(nullptr) : Json{{"ref", found->second}};
    }

    static Json WritePath(const char* key, const std::string& path)
    {
        return path.empty() ? Json(nullptr) : Json{{key, path}};
    }

    Json WriteList(const FieldType& type, const FieldValue::List& list) const
    {
        Json array = Json::array();
        for (const FieldValue& each : list) {
            array.push_back(WriteValue(*type.Element, each));
        }
        return array;
    }

    Json WriteStruct(const FieldType& type, const FieldValue::List& members) const
    {
        Json object = Json::object();
        for (size_t i = 0; i < type.Members.size() && i < members.size(); ++i) {
            object[type.Members[i].Name] = WriteValue(*type.Members[i].Type, members[i]);
        }
        return object;
    }

    std::unordered_map<const GameObject*, std::string> m_Paths;
};

} // namespace

std::string PrefabWriter::Write(const GameObject& root)
{
    return Writer(root).WriteObject(root).dump(2);
}

} // namespace engine
