/*
 * Keeps the list of players and advances each one per Step. Every player stores its own slot
 * number, so Remove needs no search. During a step, removal only empties the slot, and Compact
 * closes the gaps afterwards.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/RuntimeService.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine::detail {

AnimationSystem& AnimationSystem::Current()
{
    return RuntimeService<AnimationSystem>::Current();
}

AnimationSystem* AnimationSystem::TryCurrent()
{
    return RuntimeService<AnimationSystem>::TryCurrent();
}

void AnimationSystem::Add(AnimationDriven& player)
{
    if (player.m_SystemIndex >= 0) {
        return;
    }
    player.m_SystemIndex = static_cast<int>(m_Players.size());
    m_Players.push_back(&player);
}

void AnimationSystem::Remove(AnimationDriven& player)
{
    if (player.m_SystemIndex < 0) {
        return;
    }
    // Erasing here during a step would shift later players under the running loop, and one could
    // be skipped.
    m_Players[static_cast<size_t>(player.m_SystemIndex)] = nullptr;
    player.m_SystemIndex = -1;
    m_HasGaps = true;
    if (!m_Stepping) {
        Compact();
    }
}

void AnimationSystem::Step()
{
    const float scaled = static_cast<float>(m_Runtime.DeltaTime());
    const float unscaled = static_cast<float>(m_Runtime.UnscaledDeltaTime());
    m_Stepping = true;
    // Players added during the step lie beyond this count and first advance in the next one.
    const size_t count = m_Players.size();
    for (size_t i = 0; i < count; ++i) {
        if (AnimationDriven* player = m_Players[i]) {
            try {
                player->AdvanceAnimation(player->UsesUnscaledTime() ? unscaled : scaled);
            } catch (const std::exception& error) {
                Log::Error(std::string("an animation player failed: ") + error.what());
            }
        }
    }
    m_Stepping = false;
    Compact();
}

void AnimationSystem::Compact()
{
    if (!m_HasGaps) {
        return;
    }
    m_HasGaps = false;
    m_Players.erase(std::remove(m_Players.begin(), m_Players.end(), nullptr), m_Players.end());
    // Slots moved, so the stored numbers must follow, or a later Remove would clear another
    // player's slot.
    for (size_t i = 0; i < m_Players.size(); ++i) {
        m_Players[i]->m_SystemIndex = static_cast<int>(i);
    }
}

} // namespace engine::detail
