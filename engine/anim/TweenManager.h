#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/SequenceEntry.h"
#include "engine/anim/TweenCore.h"
#include "engine/core/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace engine::detail {

// Owns the tweens of one runtime and runs them in the frame's tween phase: each top-level tween advances by
// the frame's scaled time (its unscaled time with SetUpdate(true)); tweens inside sequences move with their
// sequence. Tweens made during the phase start on the next frame. Killed tweens are let go of at the end of
// the phase, so a handle, a callback or a sequence never sees one freed under it; their storage is kept and
// the next tween of that size is made in it, so that tweens started and finished over and over allocate
// nothing once the manager has held as many at a time.
class TweenManager
{
public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;
    static constexpr int kHookOrder = 0;

    explicit TweenManager(Runtime& runtime) : m_Runtime(runtime) {}
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager (made on first use); throws std::logic_error without a runtime.
    static TweenManager& Current();
    static TweenManager* TryCurrent();

    template <class Core, class... Args> Core& Make(Args&&... args)
    {
        static_assert(std::is_base_of_v<TweenCore, Core>);
        static_assert(alignof(Core) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        const std::uint32_t slot = TakeSlot(sizeof(Core));
        Core* core = nullptr;
        try {
            core = ::new (static_cast<void*>(m_Slots[slot].Storage.get()))
                Core(*this, std::forward<Args>(args)...);
        } catch (...) {
            FreeSlot(slot);
            throw;
        }
        Adopt(slot, *core);
        return *core;
    }

    // The live tween of a handle; nullptr once it was killed.
    TweenCore* Find(std::uint32_t slot, std::uint64_t serial) const;
    void Kill(TweenCore& tween);
    // Visits every live tween that is not inside a sequence, in the order they were made.
    void ForEachTopLevel(const std::function<void(TweenCore&)>& visit);
    int CountLive() const;

    // The frame's pass.
    void Step();

    // A shared copy of `curve` for an ease; the same copy while the curve is unchanged, so that a curve
    // eased with again and again (a button's press) is copied once.
    std::shared_ptr<const AnimationCurve> SharedCurve(const AnimationCurve& curve);

    // An empty list for a new sequence's timeline, with room from an earlier one when there was one, and
    // the list of a sequence that goes.
    std::vector<SequenceEntry> TakeEntryList();
    void GiveEntryList(std::vector<SequenceEntry>&& list);

    static Ease DefaultEase() { return s_DefaultEase; }
    static void SetDefaultEase(Ease ease) { s_DefaultEase = ease; }

private:
    // Storage for one tween at a time, in steps of kGrain bytes; Core is the tween made in it, if any.
    struct Slot
    {
        std::unique_ptr<std::byte[]> Storage;
        TweenCore* Core = nullptr;
        std::uint32_t Grains = 0;
    };
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kCurvesKept = 8;

    std::uint32_t TakeSlot(std::size_t size);
    void Adopt(std::uint32_t slot, TweenCore& core);
    void FreeSlot(std::uint32_t slot);
    void ReleaseKilled();

    static inline Ease s_DefaultEase = Ease::OutQuad;
    static inline std::uint64_t s_NextSerial = 1;

    Runtime& m_Runtime;
    std::vector<Slot> m_Slots;
    // Free slots by their size in grains.
    std::vector<std::vector<std::uint32_t>> m_FreeSlots;
    std::vector<std::size_t> m_SlotsOfSize;
    std::vector<std::uint32_t> m_Order;
    std::vector<std::shared_ptr<const AnimationCurve>> m_Curves;
    std::vector<std::vector<SequenceEntry>> m_EntryLists;
    bool m_HasKilled = false;
};

} // namespace engine::detail
