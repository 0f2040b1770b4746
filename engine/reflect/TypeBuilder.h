#pragma once

#include "engine/reflect/ComponentType.h"
#include "engine/reflect/FieldTraits.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Lists the serialized fields of a component class `T` for the component registry. A class lists them in a
// static member, which also reaches its private fields:
//
//   static void Reflect(TypeBuilder<Spinner>& b)
//   {
//       b.Field("m_Speed", &Spinner::m_Speed).Field("m_Mode", &Spinner::m_Mode, {{"Slow", Mode::Slow}});
//   }
//
// A subclass lists its base's fields with `b.Inherit<Base>()` (which calls Base::Reflect).
template <class T> class TypeBuilder
{
public:
    explicit TypeBuilder(ComponentType& type) : m_Type(type) {}
    TypeBuilder(const TypeBuilder&) = delete;
    TypeBuilder& operator=(const TypeBuilder&) = delete;

    // A data member of T (or of a base of T).
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member)
    {
        return Add(std::move(name), FieldTraits<M>::Type(), member);
    }

    // An enum member (or a list of them) that files write by the names given; numbers are accepted too.
    template <class E, class C>
    requires std::is_base_of_v<C, T> && std::is_enum_v<E> TypeBuilder&
    Field(std::string name, E C::*member, std::initializer_list<std::pair<const char*, E>> names)
    {
        return Add(std::move(name), Named(FieldTraits<E>::Type(), names), member);
    }
    // The same with a name table kept elsewhere, for an enum that several components write.
    template <class E, class C>
    requires std::is_base_of_v<C, T> && std::is_enum_v<E> TypeBuilder&
    Field(std::string name, E C::*member, std::span<const std::pair<const char*, E>> names)
    {
        return Add(std::move(name), Named(FieldTraits<E>::Type(), names), member);
    }
    template <class E, class C>
    requires std::is_base_of_v<C, T> && std::is_enum_v<E> TypeBuilder&
    Field(std::string name, std::vector<E> C::*member, std::initializer_list<std::pair<const char*, E>> names)
    {
        FieldType type = FieldTraits<std::vector<E>>::Type();
        type.Element = std::make_shared<const FieldType>(Named(*type.Element, names));
        return Add(std::move(name), std::move(type), member);
    }

    // A value read and stored through member functions, for a class whose setter must see every change.
    template <class Getter, class Setter>
    TypeBuilder& Property(std::string name, Getter getter, Setter setter)
    {
        using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        m_Type.AddField(
            FieldInfo{std::move(name), FieldTraits<M>::Type(),
                      [getter](const Component& component) {
                          return FieldTraits<M>::Write(std::invoke(getter, static_cast<const T&>(component)));
                      },
                      [setter](Component& component, const FieldValue& value, const LinkResolver& resolver) {
                          M read{};
                          FieldTraits<M>::Read(value, resolver, read);
                          std::invoke(setter, static_cast<T&>(component), std::move(read));
                      }});
        return *this;
    }

    // The fields `Base::Reflect` lists, for a T derived from Base.
    template <class Base>
    requires std::is_base_of_v<Base, T> TypeBuilder& Inherit()
    {
        TypeBuilder<Base> base(m_Type);
        Base::Reflect(base);
        return *this;
    }

private:
    template <class M, class C> TypeBuilder& Add(std::string name, FieldType type, M C::*member)
    {
        m_Type.AddField(
            FieldInfo{std::move(name), std::move(type),
                      [member](const Component& component) {
                          return FieldTraits<M>::Write(static_cast<const T&>(component).*member);
                      },
                      [member](Component& component, const FieldValue& value, const LinkResolver& resolver) {
                          FieldTraits<M>::Read(value, resolver, static_cast<T&>(component).*member);
                      }});
        return *this;
    }

    template <class E>
    static FieldType Named(FieldType type, std::initializer_list<std::pair<const char*, E>> names)
    {
        return Named(type, std::span<const std::pair<const char*, E>>(names.begin(), names.size()));
    }
    template <class E>
    static FieldType Named(FieldType type, std::span<const std::pair<const char*, E>> names)
    {
        for (const auto& [text, value] : names) {
            type.EnumNames.push_back({text, static_cast<std::int64_t>(value)});
        }
        return type;
    }

    ComponentType& m_Type;
};

} // namespace engine
