#include "engine/core/CoroutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

#include <algorithm>

namespace engine {

namespace {

// Game time is a sum of frame steps; this absorbs its rounding so a wait of exactly n steps takes n steps.
constexpr double kTimeTolerance = 1e-9;

} // namespace

CoroutineScheduler::CoroutineScheduler(Runtime& runtime) : m_Runtime(runtime) {}

CoroutineScheduler::~CoroutineScheduler()
{
    for (auto& task : m_Tasks) {
        task->owner = nullptr;
        if (!task->finished) {
            Finish(*task);
        }
    }
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine routine)
{
    if (!routine || routine.IsDone()) {
        return {};
    }
    std::unique_ptr<detail::CoroutineTask> task;
    if (m_SpareTasks.empty()) {
        task = std::make_unique<detail::CoroutineTask>();
    } else {
        task = std::move(m_SpareTasks.back());
        m_SpareTasks.pop_back();
        *task = detail::CoroutineTask{};
    }
    detail::CoroutineTask& started = *task;
    started.id = m_NextId++;
    started.owner = &owner;
    started.scheduler = this;
    started.resumePoint = routine.m_Handle;
    routine.m_Handle.promise().m_Task = &started;
    started.root = std::move(routine);
    m_Tasks.push_back(std::move(task));
    if (m_SpareNodes.empty()) {
        m_ById.emplace(started.id, &started);
    } else {
        auto node = std::move(m_SpareNodes.back());
        m_SpareNodes.pop_back();
        node.key() = started.id;
        node.mapped() = &started;
        m_ById.insert(std::move(node));
    }
    ++owner.m_CoroutineCount;
    CoroutineHandle handle(started.id);
    Resume(started);
    return handle;
}

void CoroutineScheduler::Stop(CoroutineHandle handle)
{
    auto found = m_ById.find(handle.Id());
    if (found == m_ById.end()) {
        return;
    }
    detail::CoroutineTask& task = *found->second;
    if (task.running) {
        // The owner may be gone by the time the routine suspends: let go of it now.
        task.stopRequested = true;
        if (task.owner) {
            --task.owner->m_CoroutineCount;
            task.owner = nullptr;
        }
    } else {
        Finish(task);
    }
}

void CoroutineScheduler::StopAll(const Component& owner)
{
    // Index loop: freeing a frame may start or stop other routines.
    for (size_t i = 0; i < m_Tasks.size() && owner.m_CoroutineCount > 0; ++i) {
        detail::CoroutineTask& task = *m_Tasks[i];
        if (task.owner == &owner && !task.finished) {
            Stop(CoroutineHandle(task.id));
        }
    }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const
{
    return m_ById.contains(handle.Id());
}

void CoroutineScheduler::ResumeWaiting()
{
    ++m_PhaseDepth;
    const size_t count = m_Tasks.size();
    for (size_t i = 0; i < count; ++i) {
        detail::CoroutineTask& task = *m_Tasks[i];
        if (task.finished || task.running || task.wait.kind == detail::WaitKind::EndOfFrame) {
            continue;
        }
        bool ready = false;
        try {
            ready = IsReady(task);
        } catch (const std::exception& error) {
            Log::Error("coroutine of " + TypeName(typeid(*task.owner)) + " on '" + task.owner->Name() +
                       "' failed in its wait condition: " + error.what());
            Finish(task);
        }
        if (ready && !task.finished) {
            Resume(task);
        }
    }
    --m_PhaseDepth;
    Compact();
}

void CoroutineScheduler::ResumeEndOfFrame()
{
    ++m_PhaseDepth;
    ++m_EndOfFrameSerial;
    const size_t count = m_Tasks.size();
    for (size_t i = 0; i < count; ++i) {
        detail::CoroutineTask& task = *m_Tasks[i];
        if (!task.finished && !task.running && task.wait.kind == detail::WaitKind::EndOfFrame &&
            task.wait.endOfFrameSerial < m_EndOfFrameSerial) {
            Resume(task);
        }
    }
    --m_PhaseDepth;
    Compact();
}

void CoroutineScheduler::Suspend(Coroutine::Handle routine, detail::CoroutineWait wait)
{
    detail::CoroutineTask& task = *routine.promise().m_Task;
    task.resumePoint = routine;
    wait.frame = m_Runtime.FrameCount();
    wait.endOfFrameSerial = m_EndOfFrameSerial;
    if (wait.kind == detail::WaitKind::Realtime) {
        wait.target = m_Runtime.RealtimeSinceStartup() + wait.seconds;
        wait.targetSet = true;
    }
    task.wait = std::move(wait);
}

bool CoroutineScheduler::IsReady(detail::CoroutineTask& task)
{
    detail::CoroutineWait& wait = task.wait;
    const bool laterFrame = m_Runtime.FrameCount() > wait.frame;
    switch (wait.kind) {
    case detail::WaitKind::NextFrame:
        return laterFrame;
    case detail::WaitKind::Seconds:
        if (!laterFrame) {
            return false;
        }
        // The count starts at the end of the frame that asked, which is this frame's start.
        if (!wait.targetSet) {
            wait.target = m_Runtime.GameTime() + wait.seconds;
            wait.targetSet = true;
        }
        return m_Runtime.GameTime() + kTimeTolerance >= wait.target;
    case detail::WaitKind::Realtime:
        return laterFrame && m_Runtime.RealtimeSinceStartup() + kTimeTolerance >= wait.target;
    case detail::WaitKind::Until:
    case detail::WaitKind::While: {
        if (!laterFrame) {
            return false;
        }
        // The condition may stop this very routine, which clears its wait: keep the condition alive while it
        // runs.
        const bool until = wait.kind == detail::WaitKind::Until;
        std::function<bool()> predicate = std::move(wait.predicate);
        const bool holds = predicate();
        if (!task.finished) {
            task.wait.predicate = std::move(predicate);
        }
        return holds == until;
    }
    case detail::WaitKind::Routine:
        return !m_ById.contains(wait.routine);
    case detail::WaitKind::EndOfFrame:
    case detail::WaitKind::None:
        return false;
    }
    return false;
}

void CoroutineScheduler::Resume(detail::CoroutineTask& task)
{
    task.running = true;
    task.wait = {};
    std::coroutine_handle<> point = task.resumePoint;
    point.resume();
    task.running = false;
    if (task.stopRequested || task.root.IsDone()) {
        Finish(task);
    }
}

void CoroutineScheduler::Finish(detail::CoroutineTask& task)
{
    if (task.finished) {
        return;
    }
    task.finished = true;
    if (auto node = m_ById.extract(task.id)) {
        m_SpareNodes.push_back(std::move(node));
    }
    if (task.owner) {
        --task.owner->m_CoroutineCount;
    }
    task.wait = {};
    // Freeing the frame runs the routine's local destructors, which may call back in here.
    Coroutine frame = std::move(task.root);
}

void CoroutineScheduler::Compact()
{
    if (m_PhaseDepth > 0) {
        return;
    }
    // In place and in order, without the scratch buffer a stable partition would take.
    std::size_t kept = 0;
    for (std::unique_ptr<detail::CoroutineTask>& task : m_Tasks) {
        if (task->finished) {
            m_SpareTasks.push_back(std::move(task));
        } else {
            m_Tasks[kept++] = std::move(task);
        }
    }
    m_Tasks.resize(kept);
}

} // namespace engine
