#pragma once

#include "engine/anim/SequenceEntry.h"
#include "engine/anim/TweenCore.h"

#include <cstdint>
#include <vector>

namespace engine::detail {

// A timeline of tweens and callbacks placed at times; it runs them itself (they leave the manager's own
// pass), with its own loops, and a linear ease over the whole timeline unless it is given one. A nested
// tween's delay becomes part of its place; its endless loops count as one.
class SequenceCore final : public TweenCore
{
public:
    explicit SequenceCore(TweenManager& manager);
    ~SequenceCore() override;

    // False (with a warning) for a sequence that has started, a tween that has started or is in a sequence,
    // or the sequence itself.
    bool Insert(double at, TweenCore& tween);
    bool Append(TweenCore& tween) { return Insert(LoopDuration(), tween); }
    // At the place of the last tween appended or inserted.
    bool Join(TweenCore& tween) { return Insert(m_LastStart, tween); }
    bool InsertCallback(double at, TweenCallback callback);
    bool AppendCallback(TweenCallback callback)
    {
        return InsertCallback(LoopDuration(), std::move(callback));
    }
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

protected:
    void Render(int loop, double position, float progress, bool callbacks) override;
    void OnLoopRestart() override;
    void OnKilled() override;

private:
    using Entry = SequenceEntry;

    bool CanChange(const char* what) const;
    void Place(Entry entry);
    void ShowTime(double time, bool callbacks);
    TweenCore* TweenOf(const Entry& entry) const;

    // A list the manager kept from an earlier sequence, so that a sequence made again allocates nothing.
    std::vector<Entry> m_Entries;
    double m_LastStart = 0.0;
    // The timeline time shown last; below 0 before the first showing, so callbacks at 0 fire.
    double m_Shown = -1.0;
};

} // namespace engine::detail
