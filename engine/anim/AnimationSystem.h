#pragma once

#include "engine/core/Runtime.h"

#include <vector>

namespace engine::detail {

// What the animation system drives: a player of clips (Animator, Animation) that moves on by the frame's
// time once a frame while it is enabled on an active object.
class AnimationDriven
{
public:
    virtual ~AnimationDriven() = default;
    virtual void AdvanceAnimation(float deltaTime) = 0;
    virtual bool UsesUnscaledTime() const { return false; }

protected:
    AnimationDriven() = default;
    AnimationDriven(const AnimationDriven&) = delete;
    AnimationDriven& operator=(const AnimationDriven&) = delete;

private:
    friend class AnimationSystem;
    int m_SystemIndex = -1;
};

// Moves the current runtime's enabled animation players on in the frame's tween phase, after the tweens
// (so a clip has the last word on what it animates, before LateUpdate sees the pose).
class AnimationSystem
{
public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;
    static constexpr int kHookOrder = 10;

    explicit AnimationSystem(Runtime& runtime) : m_Runtime(runtime) {}
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Current();
    static AnimationSystem* TryCurrent();

    void Add(AnimationDriven& player);
    void Remove(AnimationDriven& player);
    void Step();

private:
    void Compact();

    Runtime& m_Runtime;
    std::vector<AnimationDriven*> m_Players;
    bool m_Stepping = false;
    bool m_HasGaps = false;
};

} // namespace engine::detail
