#include "engine/core/Coroutine.h"

#include "engine/core/Component.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

#include <array>
#include <new>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Size classes of 64 bytes up to 4 KiB; bigger frames go straight to the heap.
constexpr std::size_t kFrameClassBytes = 64;
constexpr std::size_t kFrameClasses = 64;

struct FreeFrame
{
    FreeFrame* next;
};

// Set once the thread's pool is gone: frames freed later in the thread's teardown go to the heap.
thread_local bool t_FramePoolGone = false;

struct FramePool
{
    std::array<FreeFrame*, kFrameClasses> heads{};

    ~FramePool()
    {
        t_FramePoolGone = true;
        for (FreeFrame*& head : heads) {
            while (head) {
                ::operator delete(std::exchange(head, head->next));
            }
        }
    }
};

FramePool& ThreadFramePool()
{
    thread_local FramePool pool;
    return pool;
}

std::size_t FrameClass(std::size_t size)
{
    return (size + kFrameClassBytes - 1) / kFrameClassBytes;
}

CoroutineScheduler& SchedulerOf(Coroutine::Handle routine)
{
    detail::CoroutineTask* task = routine.promise().m_Task;
    if (!task || !task->scheduler) {
        throw std::logic_error(
            "a routine can only wait once it runs: start it with StartCoroutine or co_await it");
    }
    return *task->scheduler;
}

void Wait(Coroutine::Handle routine, detail::WaitKind kind, double seconds = 0.0)
{
    detail::CoroutineWait wait;
    wait.kind = kind;
    wait.seconds = seconds;
    SchedulerOf(routine).Suspend(routine, std::move(wait));
}

void WaitFor(Coroutine::Handle routine, detail::WaitKind kind, std::function<bool()> predicate)
{
    detail::CoroutineWait wait;
    wait.kind = kind;
    wait.predicate = std::move(predicate);
    SchedulerOf(routine).Suspend(routine, std::move(wait));
}

} // namespace

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept
{
    if (this != &other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Coroutine::~Coroutine()
{
    if (m_Handle) {
        m_Handle.destroy();
    }
}

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle handle) const noexcept
{
    std::coroutine_handle<> continuation = handle.promise().m_Continuation;
    if (continuation) {
        return continuation;
    }
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() noexcept
{
    std::string owner = "a routine";
    if (m_Task && m_Task->owner) {
        owner = TypeName(typeid(*m_Task->owner)) + " on '" + m_Task->owner->Name() + "'";
    }
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("coroutine of " + owner + " failed: " + error.what());
    } catch (...) {
        Log::Error("coroutine of " + owner + " failed with an unknown exception");
    }
}

std::coroutine_handle<> Coroutine::ChildAwaiter::await_suspend(Handle parent) noexcept
{
    promise_type& child = m_Child.m_Handle.promise();
    child.m_Task = parent.promise().m_Task;
    child.m_Continuation = parent;
    return m_Child.m_Handle;
}

bool CoroutineHandle::IsRunning() const
{
    Runtime* runtime = Runtime::TryCurrent();
    return m_Id != 0 && runtime && runtime->Coroutines().IsRunning(*this);
}

void NextFrame::await_suspend(Coroutine::Handle routine) const
{
    Wait(routine, detail::WaitKind::NextFrame);
}

void WaitForSeconds::await_suspend(Coroutine::Handle routine) const
{
    Wait(routine, detail::WaitKind::Seconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle routine) const
{
    Wait(routine, detail::WaitKind::Realtime, seconds);
}

void WaitForEndOfFrame::await_suspend(Coroutine::Handle routine) const
{
    Wait(routine, detail::WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Coroutine::Handle routine) const
{
    WaitFor(routine, detail::WaitKind::Until, predicate);
}

void WaitWhile::await_suspend(Coroutine::Handle routine) const
{
    WaitFor(routine, detail::WaitKind::While, predicate);
}

void WaitForCoroutine::await_suspend(Coroutine::Handle routine) const
{
    detail::CoroutineWait wait;
    wait.kind = detail::WaitKind::Routine;
    wait.routine = handle.Id();
    SchedulerOf(routine).Suspend(routine, std::move(wait));
}

void* Coroutine::promise_type::operator new(std::size_t size)
{
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= kFrameClasses || t_FramePoolGone) {
        return ::operator new(sizeClass < kFrameClasses ? sizeClass * kFrameClassBytes : size);
    }
    FreeFrame*& head = ThreadFramePool().heads[sizeClass];
    if (head) {
        return std::exchange(head, head->next);
    }
    return ::operator new(sizeClass* kFrameClassBytes);
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= kFrameClasses || t_FramePoolGone) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = ThreadFramePool().heads[sizeClass];
    head = new (frame) FreeFrame{head};
}

} // namespace engine
