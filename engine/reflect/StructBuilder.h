#pragma once

#include "engine/reflect/FieldType.h"
#include "engine/reflect/FieldValue.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class M> struct FieldTraits;

// Lists the members of a plain struct `S` that component fields hold (alone or in lists), as TypeBuilder
// does for components. A struct lists them in a static member:
//
//   struct Keyframe {
//       float Time = 0.0f;
//       float Value = 0.0f;
//       static void Reflect(StructBuilder<Keyframe>& b) { b.Field("time", &Keyframe::Time).Field(...); }
//   };
//
// Files write such a value as an object of the member names; a key left out keeps the member's default. A
// struct with a member function `OnFieldsRead()` has it called once all its members are read (to sort or
// check them; a FieldError it throws names the file and place).
template <class S> class StructBuilder
{
public:
    // How one member is read from and stored into a struct.
    struct Access
    {
        std::function<FieldValue(const S&)> Get;
        std::function<void(S&, const FieldValue&, const LinkResolver&)> Set;
    };

    StructBuilder() = default;
    StructBuilder(const StructBuilder&) = delete;
    StructBuilder& operator=(const StructBuilder&) = delete;

    template <class M> StructBuilder& Field(std::string name, M S::*member)
    {
        return Add(std::move(name), FieldTraits<M>::Type(), member);
    }

    // An enum member (or a list of them) that files write by the names given; numbers are accepted too.
    template <class E>
    requires std::is_enum_v<E> StructBuilder& Field(std::string name, E S::*member,
                                                    std::initializer_list<std::pair<const char*, E>> names)
    {
        return Add(std::move(name), Named(FieldTraits<E>::Type(), names), member);
    }
    template <class E>
    requires std::is_enum_v<E> StructBuilder& Field(std::string name, std::vector<E> S::*member,
                                                    std::initializer_list<std::pair<const char*, E>> names)
    {
        FieldType type = FieldTraits<std::vector<E>>::Type();
        type.Element = std::make_shared<const FieldType>(Named(*type.Element, names));
        return Add(std::move(name), std::move(type), member);
    }

    const std::vector<FieldMember>& Members() const { return m_Members; }
    const std::vector<Access>& Accessors() const { return m_Access; }

private:
    template <class M> StructBuilder& Add(std::string name, FieldType type, M S::*member)
    {
        static const S defaults{};
        m_Members.push_back(FieldMember{std::move(name), std::make_shared<const FieldType>(std::move(type)),
                                        FieldTraits<M>::Write(defaults.*member)});
        m_Access.push_back(Access{[member](const S& value) { return FieldTraits<M>::Write(value.*member); },
                                  [member](S& value, const FieldValue& read, const LinkResolver& resolver) {
                                      FieldTraits<M>::Read(read, resolver, value.*member);
                                  }});
        return *this;
    }

    template <class E>
    static FieldType Named(FieldType type, std::initializer_list<std::pair<const char*, E>> names)
    {
        for (const auto& [text, value] : names) {
            type.EnumNames.push_back({text, static_cast<std::int64_t>(value)});
        }
        return type;
    }

    std::vector<FieldMember> m_Members;
    std::vector<Access> m_Access;
};

// A struct that lists its members for files.
template <class S>
concept ReflectedStruct = std::is_class_v<S> && std::is_default_constructible_v<S> &&
    requires(StructBuilder<S>& builder)
{
    S::Reflect(builder);
};

} // namespace engine
