#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class GameObject;
class Prefab;

// A field value that cannot be stored in its field: a reference to an object that lacks the component the
// field wants, or a value of another kind than the field's. The prefab builder adds the file and place.
class FieldError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a reference field points at: a live object (when copying or writing objects) or an object of a prefab
// being built (its index in the prefab), and which of its components when that matters.
struct ObjectLink
{
    GameObject* Object = nullptr;
    int Node = -1;
    // The component's place on its object; -1 takes the first component of the field's type.
    int ComponentIndex = -1;
    // The path as a file wrote it, for messages.
    std::string Path;
};

// A prefab reference: the resource path, and the prefab once it is loaded.
struct PrefabLink
{
    std::string Path;
    std::shared_ptr<const Prefab> Loaded;
};

// A field's value between a file and a component: null, bool, integer (also enums), floating point, text,
// a vector (vec2 and vec3 use the first components), a rotation, a colour, a reference to an object, a
// prefab, a loaded asset, or a list of values.
class FieldValue
{
public:
    using List = std::vector<FieldValue>;
    using Asset = std::shared_ptr<const void>;
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, glm::vec4,
                                 glm::quat, Color, ObjectLink, PrefabLink, Asset, List>;

    FieldValue() = default;
    explicit FieldValue(Storage storage) : m_Storage(std::move(storage)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_Storage); }

    // The value as a `V`; FieldError when it holds something else.
    template <class V> const V& As() const
    {
        if (const V* value = std::get_if<V>(&m_Storage)) {
            return *value;
        }
        throw FieldError("the value is of another kind than the field");
    }
    template <class V> V* TryAs() { return std::get_if<V>(&m_Storage); }
    template <class V> const V* TryAs() const { return std::get_if<V>(&m_Storage); }

    const Storage& Raw() const { return m_Storage; }

private:
    Storage m_Storage;
};

// Turns the references of a value into objects while a field is being set: the prefab builder maps prefab
// nodes to the objects it made, a copy maps the original's objects to their copies.
class LinkResolver
{
public:
    virtual ~LinkResolver() = default;

    // The target of `link`, or nullptr for none.
    virtual GameObject* ObjectOf(const ObjectLink& link) const = 0;
    virtual std::shared_ptr<const Prefab> PrefabOf(const PrefabLink& link) const = 0;
};

} // namespace engine
