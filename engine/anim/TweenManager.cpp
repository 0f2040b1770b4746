#include "engine/anim/TweenManager.h"

#include "engine/anim/RuntimeService.h"

#include <algorithm>
#include <new>
#include <utility>

namespace engine::detail {

namespace {

void RoomFor(std::vector<std::uint32_t>& list, std::size_t count)
{
    if (list.capacity() < count) {
        list.reserve(std::max(count, 2 * list.capacity()));
    }
}

} // namespace

TweenManager& TweenManager::Current()
{
    return RuntimeService<TweenManager>::Current();
}

TweenManager* TweenManager::TryCurrent()
{
    return RuntimeService<TweenManager>::TryCurrent();
}

TweenManager::~TweenManager()
{
    for (Slot& slot : m_Slots) {
        if (slot.Core) {
            std::exchange(slot.Core, nullptr)->~TweenCore();
        }
    }
}

std::uint32_t TweenManager::TakeSlot(std::size_t size)
{
    const auto grains = static_cast<std::uint32_t>((size + kGrain - 1) / kGrain);
    if (grains < m_FreeSlots.size() && !m_FreeSlots[grains].empty()) {
        const std::uint32_t slot = m_FreeSlots[grains].back();
        m_FreeSlots[grains].pop_back();
        return slot;
    }
    if (grains >= m_FreeSlots.size()) {
        m_FreeSlots.resize(grains + 1);
        m_SlotsOfSize.resize(grains + 1);
    }
    m_Slots.push_back(Slot{std::make_unique<std::byte[]>(grains * kGrain), nullptr, grains});
    // Room for every slot in the lists now, so that letting slots go never allocates.
    ++m_SlotsOfSize[grains];
    RoomFor(m_FreeSlots[grains], m_SlotsOfSize[grains]);
    RoomFor(m_Order, m_Slots.size());
    return static_cast<std::uint32_t>(m_Slots.size() - 1);
}

void TweenManager::FreeSlot(std::uint32_t slot)
{
    m_FreeSlots[m_Slots[slot].Grains].push_back(slot);
}

void TweenManager::Adopt(std::uint32_t slot, TweenCore& core)
{
    core.m_Slot = slot;
    core.m_Serial = s_NextSerial++;
    m_Slots[slot].Core = &core;
    m_Order.push_back(slot);
}

TweenCore* TweenManager::Find(std::uint32_t slot, std::uint64_t serial) const
{
    if (slot >= m_Slots.size()) {
        return nullptr;
    }
    TweenCore* core = m_Slots[slot].Core;
    return core && core->m_Serial == serial && !core->m_Killed ? core : nullptr;
}

void TweenManager::Kill(TweenCore& tween)
{
    if (tween.m_Killed) {
        return;
    }
    tween.m_Killed = true;
    m_HasKilled = true;
    tween.Fire(TweenCore::Callback::Kill);
    tween.OnKilled();
}

void TweenManager::ForEachTopLevel(const std::function<void(TweenCore&)>& visit)
{
    for (size_t i = 0; i < m_Order.size(); ++i) {
        TweenCore* core = m_Slots[m_Order[i]].Core;
        if (core && !core->m_Killed && !core->m_Nested) {
            visit(*core);
        }
    }
}

int TweenManager::CountLive() const
{
    return static_cast<int>(std::count_if(m_Order.begin(), m_Order.end(), [this](std::uint32_t slot) {
        return m_Slots[slot].Core && !m_Slots[slot].Core->m_Killed;
    }));
}

void TweenManager::Step()
{
    const double scaled = m_Runtime.DeltaTime();
    const double unscaled = m_Runtime.UnscaledDeltaTime();
    const size_t count = m_Order.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = m_Slots[m_Order[i]].Core;
        if (core && !core->m_Killed && !core->m_Nested) {
            core->Advance(core->m_IgnoreTimeScale ? unscaled : scaled);
        }
    }
    ReleaseKilled();
}

void TweenManager::ReleaseKilled()
{
    if (!m_HasKilled) {
        return;
    }
    m_HasKilled = false;
    auto kept = std::remove_if(m_Order.begin(), m_Order.end(), [this](std::uint32_t slot) {
        if (!m_Slots[slot].Core->m_Killed) {
            return false;
        }
        std::exchange(m_Slots[slot].Core, nullptr)->~TweenCore();
        FreeSlot(slot);
        return true;
    });
    m_Order.erase(kept, m_Order.end());
}

std::shared_ptr<const AnimationCurve> TweenManager::SharedCurve(const AnimationCurve& curve)
{
    for (const auto& kept : m_Curves) {
        if (*kept == curve) {
            return kept;
        }
    }
    if (m_Curves.size() == kCurvesKept) {
        m_Curves.erase(m_Curves.begin());
    }
    m_Curves.push_back(std::make_shared<const AnimationCurve>(curve));
    return m_Curves.back();
}

std::vector<SequenceEntry> TweenManager::TakeEntryList()
{
    if (m_EntryLists.empty()) {
        return {};
    }
    std::vector<SequenceEntry> list = std::move(m_EntryLists.back());
    m_EntryLists.pop_back();
    return list;
}

void TweenManager::GiveEntryList(std::vector<SequenceEntry>&& list)
{
    list.clear();
    if (list.capacity() == 0) {
        return;
    }
    try {
        m_EntryLists.push_back(std::move(list));
    } catch (const std::bad_alloc&) {
        // Called from a sequence's destructor: the list is simply freed instead.
    }
}

} // namespace engine::detail
