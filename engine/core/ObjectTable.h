#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {

// One entry of the object table: the live object in it, and a generation that grows each time the entry
// is freed, so that a handle to a former occupant no longer matches.
struct ObjectSlot
{
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// The process-wide table behind every `Ref<T>`. A handle is a slot index and a generation; it resolves to
// the object only while that object lives. Index 0 is never used, so a default handle is empty. Objects and
// handles belong to the main thread.
class ObjectTable
{
public:
    static std::uint32_t Acquire(Object* object);
    // Frees the slot of a destroyed object; `name` is kept for error messages about stale handles.
    static void Release(std::uint32_t index, std::string name);

    static Object* Resolve(std::uint32_t index, std::uint32_t generation) noexcept
    {
        if (index == 0 || index >= s_Slots.size()) {
            return nullptr;
        }
        const ObjectSlot& slot = s_Slots[index];
        return slot.generation == generation ? slot.object : nullptr;
    }

    static std::uint32_t Generation(std::uint32_t index) noexcept
    {
        return index < s_Slots.size() ? s_Slots[index].generation : 0;
    }

    // The name the object of this handle had when it was destroyed, or empty when no longer known.
    static std::string DestroyedName(std::uint32_t index, std::uint32_t generation);

    // Number of live objects, for leak checks in tests.
    static std::size_t LiveCount();

private:
    static inline std::vector<ObjectSlot> s_Slots;
};

} // namespace detail
} // namespace engine
