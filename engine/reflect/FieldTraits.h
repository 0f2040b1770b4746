#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/FieldType.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/StructBuilder.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Prefab;
class Sprite;

// How one C++ type of a serialized field is described and converted: `Type()` for files, `Write` to a
// FieldValue and `Read` back. Supported: bool, int32, int64, float, double, std::string, enums,
// glm::vec2/3/4, glm::quat, Color, Ref<GameObject>, Ref<any component>, std::shared_ptr<const Prefab>,
// std::shared_ptr<const T> of a type with a resource loader, Sprite and std::shared_ptr<const Sprite> (by
// the sprite's name, see SpriteAtlas), structs that list their members with
// `static void Reflect(StructBuilder<S>&)`, and std::vector of any of these.
template <class M> struct FieldTraits
{
    static_assert(sizeof(M) == 0, "this type cannot be a serialized field (see FieldTraits for the list)");
};

namespace detail {

template <class M> struct PlainFieldTraits
{
    static FieldValue Write(const M& value) { return FieldValue(FieldValue::Storage(value)); }
    static void Read(const FieldValue& value, const LinkResolver&, M& out) { out = value.As<M>(); }
};

template <class I> FieldType IntegerType(FieldKind kind, std::string name)
{
    FieldType type = FieldType::Of(kind, std::move(name));
    type.Min = std::int64_t{std::numeric_limits<I>::min()};
    type.Max = std::int64_t{std::numeric_limits<I>::max()};
    return type;
}

} // namespace detail

template <> struct FieldTraits<bool> : detail::PlainFieldTraits<bool>
{
    static FieldType Type() { return FieldType::Of(FieldKind::Bool, "bool"); }
};

template <> struct FieldTraits<std::string> : detail::PlainFieldTraits<std::string>
{
    static FieldType Type() { return FieldType::Of(FieldKind::String, "string"); }
};

template <> struct FieldTraits<Color> : detail::PlainFieldTraits<Color>
{
    static FieldType Type() { return FieldType::Of(FieldKind::Color, "Color"); }
};

template <> struct FieldTraits<glm::quat> : detail::PlainFieldTraits<glm::quat>
{
    static FieldType Type() { return FieldType::Of(FieldKind::Quat, "rotation"); }
};

template <> struct FieldTraits<std::int32_t>
{
    static FieldType Type() { return detail::IntegerType<std::int32_t>(FieldKind::Int32, "int32"); }
    static FieldValue Write(std::int32_t value) { return FieldValue(std::int64_t{value}); }
    static void Read(const FieldValue& value, const LinkResolver&, std::int32_t& out)
    {
        out = static_cast<std::int32_t>(value.As<std::int64_t>());
    }
};

template <> struct FieldTraits<std::int64_t> : detail::PlainFieldTraits<std::int64_t>
{
    static FieldType Type() { return detail::IntegerType<std::int64_t>(FieldKind::Int64, "int64"); }
};

template <class F>
requires std::is_floating_point_v<F>
struct FieldTraits<F>
{
    static FieldType Type()
    {
        return FieldType::Of(std::is_same_v<F, float> ? FieldKind::Float : FieldKind::Double, "number");
    }
    static FieldValue Write(F value) { return FieldValue(double{value}); }
    static void Read(const FieldValue& value, const LinkResolver&, F& out)
    {
        out = static_cast<F>(value.As<double>());
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E>
{
    using Underlying = std::underlying_type_t<E>;
    static FieldType Type() { return detail::IntegerType<Underlying>(FieldKind::Enum, TypeName(typeid(E))); }
    static FieldValue Write(E value) { return FieldValue(std::int64_t(static_cast<Underlying>(value))); }
    static void Read(const FieldValue& value, const LinkResolver&, E& out)
    {
        out = static_cast<E>(static_cast<Underlying>(value.As<std::int64_t>()));
    }
};

template <glm::length_t N> struct FieldTraits<glm::vec<N, float, glm::defaultp>>
{
    using Vector = glm::vec<N, float, glm::defaultp>;
    static FieldType Type()
    {
        constexpr FieldKind kinds[] = {FieldKind::Vec2, FieldKind::Vec3, FieldKind::Vec4};
        return FieldType::Of(kinds[N - 2], "vec" + std::to_string(N));
    }
    static FieldValue Write(const Vector& value)
    {
        glm::vec4 wide(0.0f);
        for (glm::length_t i = 0; i < N; ++i) {
            wide[i] = value[i];
        }
        return FieldValue(wide);
    }
    static void Read(const FieldValue& value, const LinkResolver&, Vector& out)
    {
        const glm::vec4& wide = value.As<glm::vec4>();
        for (glm::length_t i = 0; i < N; ++i) {
            out[i] = wide[i];
        }
    }
};

template <class T> struct FieldTraits<Ref<T>>
{
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "a reference field holds a Ref<GameObject> or a Ref of a component type");

    static FieldType Type()
    {
        if constexpr (std::is_same_v<T, GameObject>) {
            return FieldType::Of(FieldKind::ObjectRef, "Ref<GameObject>");
        } else {
            return FieldType::Of(FieldKind::ComponentRef, "Ref<" + TypeName(typeid(T)) + ">");
        }
    }

    static FieldValue Write(const Ref<T>& ref)
    {
        T* target = ref.TryGet();
        if (!target) {
            return {};
        }
        ObjectLink link;
        if constexpr (std::is_same_v<T, GameObject>) {
            link.Object = target;
        } else {
            link.Object = &target->gameObject();
            link.ComponentIndex = 0;
            while (link.ComponentIndex < link.Object->ComponentCount() &&
                   &link.Object->ComponentAt(link.ComponentIndex) != target) {
                ++link.ComponentIndex;
            }
        }
        return FieldValue(std::move(link));
    }

    static void Read(const FieldValue& value, const LinkResolver& resolver, Ref<T>& out)
    {
        if (value.IsNull()) {
            out = nullptr;
            return;
        }
        const ObjectLink& link = value.As<ObjectLink>();
        GameObject* target = resolver.ObjectOf(link);
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<GameObject>(target);
        } else {
            out = target ? FindOn(*target, link.ComponentIndex) : nullptr;
        }
    }

private:
    static Ref<T> FindOn(GameObject& target, int index)
    {
        if (index >= 0 && index < target.ComponentCount()) {
            if (T* exact = dynamic_cast<T*>(&target.ComponentAt(index))) {
                return Ref<T>(exact);
            }
        }
        Ref<T> found = target.GetComponent<T>();
        if (!found) {
            throw FieldError("object '" + target.Name() + "' has no " + TypeName(typeid(T)) + " component");
        }
        return found;
    }
};

template <> struct FieldTraits<std::shared_ptr<const Prefab>>
{
    static FieldType Type() { return FieldType::Of(FieldKind::Prefab, "Prefab"); }
    // Defined with Prefab, whose path the link keeps.
    static FieldValue Write(const std::shared_ptr<const Prefab>& prefab);
    static void Read(const FieldValue& value, const LinkResolver& resolver,
                     std::shared_ptr<const Prefab>& out)
    {
        out = value.IsNull() ? nullptr : resolver.PrefabOf(value.As<PrefabLink>());
    }
};

// A sprite is written by its name and read from SpriteAtlas; "" is no sprite, an unknown name an error that
// lists the closest names. Defined with the atlas.
template <> struct FieldTraits<Sprite>
{
    static FieldType Type() { return FieldType::Of(FieldKind::String, "Sprite"); }
    static FieldValue Write(const Sprite& sprite);
    static void Read(const FieldValue& value, const LinkResolver& resolver, Sprite& out);
};

template <> struct FieldTraits<std::shared_ptr<const Sprite>>
{
    static FieldType Type() { return FieldType::Of(FieldKind::String, "Sprite"); }
    static FieldValue Write(const std::shared_ptr<const Sprite>& sprite);
    static void Read(const FieldValue& value, const LinkResolver& resolver,
                     std::shared_ptr<const Sprite>& out);
};

template <class T> struct FieldTraits<std::shared_ptr<const T>>
{
    static FieldType Type()
    {
        FieldType type = FieldType::Of(FieldKind::Asset, TypeName(typeid(T)));
        type.Asset = &typeid(T);
        return type;
    }
    static FieldValue Write(const std::shared_ptr<const T>& asset)
    {
        return asset ? FieldValue(FieldValue::Asset(asset)) : FieldValue();
    }
    static void Read(const FieldValue& value, const LinkResolver&, std::shared_ptr<const T>& out)
    {
        out = value.IsNull() ? nullptr : std::static_pointer_cast<const T>(value.As<FieldValue::Asset>());
    }
};

template <ReflectedStruct S> struct FieldTraits<S>
{
    static FieldType Type()
    {
        FieldType type = FieldType::Of(FieldKind::Struct, TypeName(typeid(S)));
        type.Members = Layout().Members();
        return type;
    }
    static FieldValue Write(const S& value)
    {
        FieldValue::List members;
        members.reserve(Layout().Accessors().size());
        for (const auto& access : Layout().Accessors()) {
            members.push_back(access.Get(value));
        }
        return FieldValue(std::move(members));
    }
    static void Read(const FieldValue& value, const LinkResolver& resolver, S& out)
    {
        const FieldValue::List& members = value.As<FieldValue::List>();
        const auto& accessors = Layout().Accessors();
        if (members.size() != accessors.size()) {
            throw FieldError("the value does not have the members of " + TypeName(typeid(S)));
        }
        for (size_t i = 0; i < members.size(); ++i) {
            accessors[i].Set(out, members[i], resolver);
        }
        if constexpr (requires(S & read) { read.OnFieldsRead(); }) {
            out.OnFieldsRead();
        }
    }

private:
    static const StructBuilder<S>& Layout()
    {
        static const auto layout = [] {
            auto builder = std::make_unique<StructBuilder<S>>();
            S::Reflect(*builder);
            return builder;
        }();
        return *layout;
    }
};

template <class E> struct FieldTraits<std::vector<E>>
{
    static FieldType Type()
    {
        FieldType element = FieldTraits<E>::Type();
        FieldType type = FieldType::Of(FieldKind::List, "list of " + element.Name);
        type.Element = std::make_shared<const FieldType>(std::move(element));
        return type;
    }
    static FieldValue Write(const std::vector<E>& values)
    {
        FieldValue::List list;
        list.reserve(values.size());
        for (const E& each : values) {
            list.push_back(FieldTraits<E>::Write(each));
        }
        return FieldValue(std::move(list));
    }
    static void Read(const FieldValue& value, const LinkResolver& resolver, std::vector<E>& out)
    {
        const FieldValue::List& list = value.As<FieldValue::List>();
        out.clear();
        out.reserve(list.size());
        for (const FieldValue& each : list) {
            E element{};
            FieldTraits<E>::Read(each, resolver, element);
            out.push_back(std::move(element));
        }
    }
};

} // namespace engine
