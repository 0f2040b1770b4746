#pragma once

#include "engine/anim/TweenCore.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

// Owns the tweens of one runtime and runs them in the frame's tween phase: each top-level tween advances by
// the frame's scaled time (its unscaled time with SetUpdate(true)); tweens inside sequences move with their
// sequence. Tweens made during the phase start on the next frame. Killed tweens are let go of at the end of
// the phase, so a handle, a callback or a sequence never sees one freed under it.
class TweenManager
{
public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;
    static constexpr int kHookOrder = 0;

    explicit TweenManager(Runtime& runtime) : m_Runtime(runtime) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager (made on first use); throws std::logic_error without a runtime.
    static TweenManager& Current();
    static TweenManager* TryCurrent();

    template <class Core, class... Args> Core& Make(Args&&... args)
    {
        auto core = std::make_unique<Core>(*this, std::forward<Args>(args)...);
        Core& made = *core;
        Adopt(std::move(core));
        return made;
    }

    // The live tween of a handle; nullptr once it was killed.
    TweenCore* Find(std::uint32_t slot, std::uint64_t serial) const;
    void Kill(TweenCore& tween);
    // Visits every live tween that is not inside a sequence, in the order they were made.
    void ForEachTopLevel(const std::function<void(TweenCore&)>& visit);
    int CountLive() const;

    // The frame's pass.
    void Step();

    static Ease DefaultEase() { return s_DefaultEase; }
    static void SetDefaultEase(Ease ease) { s_DefaultEase = ease; }

private:
    void Adopt(std::unique_ptr<TweenCore> core);
    void ReleaseKilled();

    static inline Ease s_DefaultEase = Ease::OutQuad;
    static inline std::uint64_t s_NextSerial = 1;

    Runtime& m_Runtime;
    std::vector<std::unique_ptr<TweenCore>> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::vector<std::uint32_t> m_Order;
    bool m_HasKilled = false;
};

} // namespace engine::detail
