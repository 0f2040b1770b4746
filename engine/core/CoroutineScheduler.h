#pragma once

#include "engine/core/Coroutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class CoroutineScheduler;
class Runtime;

namespace detail {

enum class WaitKind
{
    None,
    NextFrame,
    Seconds,
    Realtime,
    EndOfFrame,
    Until,
    While,
    Routine
};

// What a suspended routine waits for, with the frame it began waiting in.
struct CoroutineWait
{
    WaitKind kind = WaitKind::None;
    int frame = 0;
    int endOfFrameSerial = 0;
    double seconds = 0.0;
    double target = 0.0;
    bool targetSet = false;
    std::function<bool()> predicate;
    std::uint64_t routine = 0;
};

// One started routine: its frame stack (the outermost frame owns the awaited inner ones), where to resume
// and what it waits for.
struct CoroutineTask
{
    std::uint64_t id = 0;
    Component* owner = nullptr;
    CoroutineScheduler* scheduler = nullptr;
    Coroutine root;
    std::coroutine_handle<> resumePoint;
    CoroutineWait wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

} // namespace detail

// Runs the routines of components for one runtime: starts them, resumes them in the frame phases their
// waits ask for, and stops them. A routine stopped while it runs is freed when it next suspends.
class CoroutineScheduler
{
public:
    explicit CoroutineScheduler(Runtime& runtime);
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs the routine up to its first wait; the handle is valid even if it ended right away.
    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(CoroutineHandle handle) const;
    std::size_t RunningCount() const { return m_ById.size(); }

    // The frame phase after the Updates: next-frame, timed and conditional waits.
    void ResumeWaiting();
    // The end-of-frame phase.
    void ResumeEndOfFrame();

    // Called by the awaitables when a routine suspends.
    void Suspend(Coroutine::Handle routine, detail::CoroutineWait wait);

private:
    bool IsReady(detail::CoroutineTask& task);
    void Resume(detail::CoroutineTask& task);
    void Finish(detail::CoroutineTask& task);
    void Compact();

    Runtime& m_Runtime;
    std::vector<std::unique_ptr<detail::CoroutineTask>> m_Tasks;
    std::unordered_map<std::uint64_t, detail::CoroutineTask*> m_ById;
    // Ended tasks and map nodes kept for the next start, so that starting a routine does not allocate.
    std::vector<std::unique_ptr<detail::CoroutineTask>> m_SpareTasks;
    std::vector<std::unordered_map<std::uint64_t, detail::CoroutineTask*>::node_type> m_SpareNodes;
    std::uint64_t m_NextId = 1;
    int m_EndOfFrameSerial = 0;
    int m_PhaseDepth = 0;
};

} // namespace engine
