#include "engine/anim/TweenManager.h"

#include "engine/anim/RuntimeService.h"

#include <algorithm>

namespace engine::detail {

TweenManager& TweenManager::Current()
{
    return RuntimeService<TweenManager>::Current();
}

TweenManager* TweenManager::TryCurrent()
{
    return RuntimeService<TweenManager>::TryCurrent();
}

void TweenManager::Adopt(std::unique_ptr<TweenCore> core)
{
    std::uint32_t slot = 0;
    if (!m_FreeSlots.empty()) {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    core->m_Slot = slot;
    core->m_Serial = s_NextSerial++;
    m_Slots[slot] = std::move(core);
    m_Order.push_back(slot);
}

TweenCore* TweenManager::Find(std::uint32_t slot, std::uint64_t serial) const
{
    if (slot >= m_Slots.size()) {
        return nullptr;
    }
    TweenCore* core = m_Slots[slot].get();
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
        TweenCore* core = m_Slots[m_Order[i]].get();
        if (core && !core->m_Killed && !core->m_Nested) {
            visit(*core);
        }
    }
}

int TweenManager::CountLive() const
{
    return static_cast<int>(std::count_if(m_Order.begin(), m_Order.end(), [this](std::uint32_t slot) {
        return m_Slots[slot] && !m_Slots[slot]->m_Killed;
    }));
}

void TweenManager::Step()
{
    const double scaled = m_Runtime.DeltaTime();
    const double unscaled = m_Runtime.UnscaledDeltaTime();
    const size_t count = m_Order.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = m_Slots[m_Order[i]].get();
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
        if (!m_Slots[slot]->m_Killed) {
            return false;
        }
        m_Slots[slot].reset();
        m_FreeSlots.push_back(slot);
        return true;
    });
    m_Order.erase(kept, m_Order.end());
}

} // namespace engine::detail
