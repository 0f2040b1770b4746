#include "engine/anim/SequenceCore.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine::detail {

SequenceCore::SequenceCore(TweenManager& manager)
    : TweenCore(manager, 0.0), m_Entries(manager.TakeEntryList())
{
    EaseSetting linear;
    linear.Kind = Ease::Linear;
    SetEase(linear);
}

SequenceCore::~SequenceCore()
{
    Manager().GiveEntryList(std::move(m_Entries));
}

bool SequenceCore::CanChange(const char* what) const
{
    if (HasStarted()) {
        Log::Warning(std::string("a sequence that has started cannot change: ") + what + " ignored");
        return false;
    }
    return !IsKilled();
}

bool SequenceCore::Insert(double at, TweenCore& tween)
{
    if (!CanChange("adding a tween")) {
        return false;
    }
    if (&tween == this || tween.IsNested() || tween.HasStarted() || tween.IsKilled()) {
        Log::Warning("only a tween that has not started and is in no sequence can be added to a sequence");
        return false;
    }
    if (tween.Loops() < 0) {
        Log::Warning("a tween with endless loops plays its loop once inside a sequence");
        tween.SetLoops(1, tween.GetLoopType());
    }
    double start = std::max(0.0, at) + tween.Delay();
    tween.ClearDelay();
    tween.MarkNested();
    m_LastStart = std::max(0.0, at);
    Place(Entry{start, tween.Slot(), tween.Serial(), {}});
    ChangeDuration(std::max(LoopDuration(), start + tween.TotalDuration()));
    return true;
}

bool SequenceCore::InsertCallback(double at, TweenCallback callback)
{
    if (!CanChange("adding a callback") || !callback) {
        return false;
    }
    at = std::max(0.0, at);
    Place(Entry{at, 0, 0, std::move(callback)});
    ChangeDuration(std::max(LoopDuration(), at));
    return true;
}

bool SequenceCore::AppendInterval(double seconds)
{
    if (!CanChange("an interval")) {
        return false;
    }
    ChangeDuration(LoopDuration() + std::max(0.0, seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds)
{
    if (!CanChange("an interval")) {
        return false;
    }
    seconds = std::max(0.0, seconds);
    for (Entry& entry : m_Entries) {
        entry.Start += seconds;
    }
    m_LastStart += seconds;
    ChangeDuration(LoopDuration() + seconds);
    return true;
}

void SequenceCore::Place(Entry entry)
{
    auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), entry.Start,
                               [](double start, const Entry& each) { return start < each.Start; });
    m_Entries.insert(at, std::move(entry));
}

TweenCore* SequenceCore::TweenOf(const Entry& entry) const
{
    return entry.Callback ? nullptr : Manager().Find(entry.Slot, entry.Serial);
}

void SequenceCore::Render(int, double position, float progress, bool callbacks)
{
    ShowTime(IsLinear() ? position : LoopDuration() * Eased(progress), callbacks);
}

void SequenceCore::OnLoopRestart()
{
    ShowTime(0.0, false);
    m_Shown = -1.0;
}

void SequenceCore::OnKilled()
{
    for (const Entry& entry : m_Entries) {
        if (TweenCore* tween = TweenOf(entry)) {
            Manager().Kill(*tween);
        }
    }
}

// Brings every entry to `time`: forwards in timeline order (callbacks passed fire), backwards in reverse
// order (callbacks passed fire too, but not while rewinding).
void SequenceCore::ShowTime(double time, bool callbacks)
{
    const bool forward = time >= m_Shown;
    const double shown = m_Shown;
    m_Shown = time;
    auto visit = [&](const Entry& entry) {
        if (entry.Callback) {
            bool passed = forward ? entry.Start > shown && entry.Start <= time
                                  : entry.Start < shown && entry.Start >= time;
            // Entries do not change once the sequence has started, so the callback stays where it is while
            // it runs.
            if (callbacks && passed) {
                try {
                    entry.Callback();
                } catch (const std::exception& error) {
                    Log::Error(std::string("a sequence callback failed: ") + error.what());
                } catch (...) {
                    Log::Error("a sequence callback failed with an unknown exception");
                }
            }
            return;
        }
        TweenCore* tween = TweenOf(entry);
        if (!tween || (!tween->HasStarted() && time < entry.Start)) {
            return;
        }
        double local = std::clamp(time - entry.Start, 0.0, tween->TotalDuration());
        tween->GotoElapsed(local, callbacks && forward);
    };
    if (forward) {
        for (size_t i = 0; i < m_Entries.size() && !IsKilled(); ++i) {
            visit(m_Entries[i]);
        }
    } else {
        for (size_t i = m_Entries.size(); i-- > 0 && !IsKilled();) {
            visit(m_Entries[i]);
        }
    }
}

} // namespace engine::detail
