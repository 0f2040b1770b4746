#include "engine/core/ObjectTable.h"

#include <cassert>

namespace engine::detail {

namespace {

struct Tombstone
{
    std::uint32_t generation = 0;
    std::string name;
};

struct TableState
{
    std::vector<std::uint32_t> freeSlots;
    std::vector<Tombstone> tombstones;
    std::size_t live = 0;
};

TableState& State()
{
    static TableState state;
    return state;
}

} // namespace

std::uint32_t ObjectTable::Acquire(Object* object)
{
    TableState& state = State();
    if (s_Slots.empty()) {
        s_Slots.emplace_back();
        state.tombstones.emplace_back();
    }
    ++state.live;
    if (!state.freeSlots.empty()) {
        std::uint32_t index = state.freeSlots.back();
        state.freeSlots.pop_back();
        s_Slots[index].object = object;
        return index;
    }
    s_Slots.push_back(ObjectSlot{object, 1});
    state.tombstones.emplace_back();
    return static_cast<std::uint32_t>(s_Slots.size() - 1);
}

void ObjectTable::Release(std::uint32_t index, std::string name)
{
    assert(index > 0 && index < s_Slots.size());
    TableState& state = State();
    ObjectSlot& slot = s_Slots[index];
    state.tombstones[index] = Tombstone{slot.generation, std::move(name)};
    slot.object = nullptr;
    ++slot.generation;
    state.freeSlots.push_back(index);
    --state.live;
}

std::string ObjectTable::DestroyedName(std::uint32_t index, std::uint32_t generation)
{
    TableState& state = State();
    if (index == 0 || index >= state.tombstones.size() || state.tombstones[index].generation != generation) {
        return {};
    }
    return state.tombstones[index].name;
}

std::size_t ObjectTable::LiveCount()
{
    return State().live;
}

} // namespace engine::detail
