#pragma once

#include "engine/core/ObjectTable.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Object;

namespace detail {

std::uint32_t SlotOf(const Object& object) noexcept;
[[noreturn]] void ThrowMissingReference(const std::type_info& type, std::uint32_t index,
                                        std::uint32_t generation);

} // namespace detail

// A weak, generation-checked handle to an engine object (a GameObject or any component). It reads as empty
// once its object has been removed; using it then throws `MissingReferenceError`. Its storage does not
// depend on `T`, so a class may hold a `Ref<T>` of a type that is only forward-declared there; `T` must be
// complete where the handle is made from a pointer or dereferenced.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    Ref(T& object) { Assign(&object); }

    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : m_Index(other.SlotIndex()), m_Generation(other.SlotGeneration())
    {
    }

    static Ref From(T* object) { return Ref(object); }

    bool IsValid() const noexcept { return detail::ObjectTable::Resolve(m_Index, m_Generation) != nullptr; }
    explicit operator bool() const noexcept { return IsValid(); }

    // The object, or an exception naming the type (and the object, when known) if it is gone.
    T* Get() const
    {
        if (T* object = TryGet()) {
            return object;
        }
        detail::ThrowMissingReference(typeid(T), m_Index, m_Generation);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // The object, or nullptr when the handle is empty or its object is gone.
    T* TryGet() const noexcept
    {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
        return static_cast<T*>(detail::ObjectTable::Resolve(m_Index, m_Generation));
    }

    // The same object seen as a `U`, or an empty handle when it is not one.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(TryGet())); }

    // Handles compare by identity: two handles are equal when they were made from the same object.
    bool operator==(const Ref& other) const noexcept = default;
    auto operator<=>(const Ref& other) const noexcept = default;
    // An empty or dead handle equals nullptr.
    bool operator==(std::nullptr_t) const noexcept { return !IsValid(); }

    std::uint32_t SlotIndex() const noexcept { return m_Index; }
    std::uint32_t SlotGeneration() const noexcept { return m_Generation; }

private:
    void Assign(T* object)
    {
        if (object) {
            m_Index = detail::SlotOf(*object);
            m_Generation = detail::ObjectTable::Generation(m_Index);
        }
    }

    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0;
};

} // namespace engine

template <class T> struct std::hash<engine::Ref<T>>
{
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept
    {
        return std::hash<std::uint64_t>{}((std::uint64_t{ref.SlotIndex()} << 32) | ref.SlotGeneration());
    }
};
