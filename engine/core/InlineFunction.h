/*
 * Wraps a callable of one signature by erasing its type: the converting constructor puts the
 * callable, or a pointer to it, in a byte buffer and picks a static table of operations for that
 * type. Calls, copies, moves and destruction then go through the table. The table pointer is also
 * the only record of whether anything is held, so the buffer means nothing while it is null, and
 * it is set only after the buffer has been filled.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48> class InlineFunction;

// A copyable callable like std::function that keeps a callable of up to `Capacity` bytes inside itself, so
// that the lambdas tweens are given (a handle or two and a std::function) cost no heap allocation. A larger
// callable goes to the heap as std::function's would. An empty std::function or null function pointer makes
// an empty one; calling an empty one throws std::bad_function_call.
template <class R, class... Args, std::size_t Capacity> class InlineFunction<R(Args...), Capacity>
{
    // The move must be noexcept because the table's Move is, and a throw there would end the
    // program. With the default capacity of 48, a 24-byte lambda stays inside and a 64-byte one
    // goes to the heap.
    template <class F>
    static constexpr bool
        kFitsInside = sizeof(F) <= Capacity &&
                      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // Leaving out InlineFunction itself keeps this template from beating the copy constructor for
    // a non-const source, which would wrap a wrapper.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction(F&& callable)
    {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(callable)) {
                return;
            }
        }
        if constexpr (kFitsInside<Stored>) {
            ::new (static_cast<void*>(m_Storage)) Stored(std::forward<F>(callable));
            m_Ops = &kInlineOps<Stored>;
        } else {
            ::new (static_cast<void*>(m_Storage)) Stored*(new Stored(std::forward<F>(callable)));
            m_Ops = &kHeapOps<Stored>;
        }
    }

    InlineFunction(const InlineFunction& other)
    {
        if (other.m_Ops) {
            other.m_Ops->Copy(other.m_Storage, m_Storage);
            m_Ops = other.m_Ops;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(const InlineFunction& other)
    {
        if (this != &other) {
            // Copies first, so a copy that throws leaves the current callable in place.
            InlineFunction copy(other);
            Reset();
            TakeFrom(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept
    {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return m_Ops != nullptr; }

    R operator()(Args... args) const
    {
        if (!m_Ops) {
            throw std::bad_function_call();
        }
        // The call is const but the callable may change its own state, hence the cast.
        return m_Ops->Call(const_cast<std::byte*>(m_Storage), std::forward<Args>(args)...);
    }

private:
    struct Ops
    {
        R (*Call)(void* storage, Args&&... args);
        void (*Copy)(const void* from, void* to);
        // Also ends the life of the source, so Destroy must not follow on it; TakeFrom clears the
        // source's table pointer for that reason.
        void (*Move)(void* from, void* to) noexcept;
        void (*Destroy)(void* storage) noexcept;
    };

    template <class F> static F& Inside(void* storage) { return *std::launder(static_cast<F*>(storage)); }
    template <class F> static F*& Pointer(void* storage) { return *std::launder(static_cast<F**>(storage)); }

    template <class F>
    static constexpr Ops kInlineOps{
        [](void* storage, Args&&... args) -> R {
            return std::invoke(Inside<F>(storage), std::forward<Args>(args)...);
        },
        [](const void* from, void* to) { ::new (to) F(Inside<F>(const_cast<void*>(from))); },
        [](void* from, void* to) noexcept {
            ::new (to) F(std::move(Inside<F>(from)));
            Inside<F>(from).~F();
        },
        [](void* storage) noexcept {
            Inside<F>(storage).~F();
        }};

    // The buffer holds just a pointer here: Copy allocates a second callable, while Move hands the
    // pointer over and leaves nothing to free.
    template <class F>
    static constexpr Ops kHeapOps{
        [](void* storage, Args&&... args) -> R {
            return std::invoke(*Pointer<F>(storage), std::forward<Args>(args)...);
        },
        [](const void* from, void* to) { ::new (to) F*(new F(*Pointer<F>(const_cast<void*>(from)))); },
        [](void* from, void* to) noexcept { ::new (to) F*(Pointer<F>(from)); },
        [](void* storage) noexcept {
            delete Pointer<F>(storage);
        }};

    void Reset() noexcept
    {
        if (m_Ops) {
            const Ops* ops = m_Ops;
            // Cleared before the destructor runs, so code reached from it finds this wrapper
            // already empty.
            m_Ops = nullptr;
            ops->Destroy(m_Storage);
        }
    }
    // This wrapper must be empty on entry, since a callable still held would be overwritten
    // without being destroyed; the assignments call Reset first.
    void TakeFrom(InlineFunction& other) noexcept
    {
        if (other.m_Ops) {
            other.m_Ops->Move(other.m_Storage, m_Storage);
            m_Ops = other.m_Ops;
            other.m_Ops = nullptr;
        }
    }

    alignas(std::max_align_t) std::byte m_Storage[Capacity];
    const Ops* m_Ops = nullptr;
};

} // namespace engine
