#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct CoroutineTask;
} // namespace detail

// The return type of a coroutine routine of a component:
//   Coroutine Blink(float period) { while (true) { co_await WaitForSeconds{period}; Toggle(); } }
// A `Coroutine` owns the routine's frame. Hand it to `Component::StartCoroutine` to run it, or await it from
// another routine (`co_await FadeIn();`), which runs it at once and goes on when it has ended. A routine
// that is never started never runs, and its frame is freed with the `Coroutine`.
// A member routine keeps `this`; the engine stops it before its component goes, so that is safe. A lambda
// routine must not capture locals by reference.
class [[nodiscard]] Coroutine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Logs the exception with the owning component; the routine ends, an awaiting routine goes on.
        void unhandled_exception() noexcept;

        // Frames come from a per-thread free list by size class, so routines started every second or every
        // burst cost no heap allocation once one of their size has ended.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        detail::CoroutineTask* m_Task = nullptr;
        std::coroutine_handle<> m_Continuation;
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    ~Coroutine();

    // False for a default or moved-from Coroutine.
    explicit operator bool() const noexcept { return static_cast<bool>(m_Handle); }
    bool IsDone() const noexcept { return !m_Handle || m_Handle.done(); }

    class ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept;

private:
    friend class CoroutineScheduler;
    explicit Coroutine(Handle handle) : m_Handle(handle) {}

    Handle m_Handle;
};

// Runs an awaited routine inside the awaiting one, which goes on when it has ended.
class Coroutine::ChildAwaiter
{
public:
    explicit ChildAwaiter(Coroutine child) : m_Child(std::move(child)) {}
    bool await_ready() const noexcept { return m_Child.IsDone(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Coroutine m_Child;
};

inline Coroutine::ChildAwaiter Coroutine::operator co_await() && noexcept
{
    return ChildAwaiter(std::move(*this));
}

// Names one routine started with `Component::StartCoroutine`, to stop it or wait for it. It stays a plain
// value after the routine ends.
class CoroutineHandle
{
public:
    CoroutineHandle() = default;

    // True when it came from a successful StartCoroutine.
    bool IsValid() const noexcept { return m_Id != 0; }
    // True while the routine has neither ended nor been stopped (asks the current runtime).
    bool IsRunning() const;
    std::uint64_t Id() const noexcept { return m_Id; }
    bool operator==(const CoroutineHandle& other) const noexcept = default;

private:
    friend class CoroutineScheduler;
    explicit CoroutineHandle(std::uint64_t id) : m_Id(id) {}

    std::uint64_t m_Id = 0;
};

// `co_await NextFrame{};` resumes in the next frame, after the Updates (a "yield null").
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle routine) const;
    void await_resume() const noexcept {}
};

// `co_await WaitForSeconds{t};` waits t seconds of game (scaled) time counted from the end of the current
// frame and resumes on the first frame after that, after the Updates. With time scale 0 it does not resume.
struct WaitForSeconds
{
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle routine) const;
    void await_resume() const noexcept {}
};

// `co_await WaitForSecondsRealtime{t};` waits t seconds of real time from now, ignoring the time scale;
// resumes on a later frame, after the Updates.
struct WaitForSecondsRealtime
{
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle routine) const;
    void await_resume() const noexcept {}
};

// `co_await WaitForEndOfFrame{};` resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle routine) const;
    void await_resume() const noexcept {}
};

// `co_await WaitUntil{[&] { return done; }};` goes on at once when the condition already holds, else
// checks it each later frame after the Updates.
struct WaitUntil
{
    std::function<bool()> predicate;

    bool await_ready() const { return predicate(); }
    void await_suspend(Coroutine::Handle routine) const;
    void await_resume() const noexcept {}
};

// `co_await WaitWhile{[&] { return busy; }};` the opposite of WaitUntil.
struct WaitWhile
{
    std::function<bool()> predicate;

    bool await_ready() const { return !predicate(); }
    void await_suspend(Coroutine::Handle routine) const;
    void await_resume() const noexcept {}
};

// `co_await handle;` waits until a routine started elsewhere has ended or been stopped.
struct WaitForCoroutine
{
    CoroutineHandle handle;

    bool await_ready() const { return !handle.IsRunning(); }
    void await_suspend(Coroutine::Handle routine) const;
    void await_resume() const noexcept {}
};

inline WaitForCoroutine operator co_await(CoroutineHandle handle)
{
    return WaitForCoroutine{handle};
}

} // namespace engine
