#pragma once

#include "engine/reflect/FieldValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// The kinds of values a serialized component field can hold.
enum class FieldKind
{
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    ObjectRef,
    ComponentRef,
    Prefab,
    Asset,
    List,
    Struct
};

// One named value of an enum field, as files write it.
struct EnumName
{
    std::string Name;
    std::int64_t Value = 0;
};

struct FieldType;

// One member of a struct field: its key in files, what it holds and the value a new struct has, which a file
// that leaves the key out keeps.
struct FieldMember
{
    std::string Name;
    std::shared_ptr<const FieldType> Type;
    FieldValue Default;
};

// What a serialized field holds, as far as reading and writing files needs to know: the kind, a readable
// name for messages ("float", "Ref<Button>", "list of string"), the range of an integer or enum, the names
// of an enum's values, the loaded type of an asset field, the element type of a list and the members of a
// struct (whose value is a list of the members' values in this order).
struct FieldType
{
    FieldKind Kind = FieldKind::Bool;
    std::string Name;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::vector<EnumName> EnumNames;
    // The class an asset field loads, through its resource loader.
    const std::type_info* Asset = nullptr;
    std::shared_ptr<const FieldType> Element;
    std::vector<FieldMember> Members;

    static FieldType Of(FieldKind kind, std::string name)
    {
        FieldType type;
        type.Kind = kind;
        type.Name = std::move(name);
        return type;
    }
};

} // namespace engine
