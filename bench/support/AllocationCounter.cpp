#include "AllocationCounter.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

std::atomic<long long> s_Allocations{0};
std::atomic<bool> s_Trap{false};
std::atomic<int> s_TracesLeft{0};
thread_local bool t_InTrace = false;

// Writes the caller's stack with the plain file calls, so the trace itself allocates nothing it counts.
void Trace()
{
    if (t_InTrace || s_TracesLeft.load(std::memory_order_relaxed) <= 0) {
        return;
    }
    t_InTrace = true;
    s_TracesLeft.fetch_sub(1);
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char kLine[] = "---- allocation\n";
    (void)!write(STDERR_FILENO, kLine, sizeof kLine - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_InTrace = false;
}

} // namespace

// Out of line, so the compiler pairs the malloc and free only through these.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (s_Trap.load(std::memory_order_relaxed)) {
        std::raise(SIGTRAP);
    }
    Trace();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace bench {

long long AllocationCount()
{
    return s_Allocations.load(std::memory_order_relaxed);
}

void SetAllocationTrap(bool trap)
{
    s_Trap.store(trap, std::memory_order_relaxed);
}

void TraceAllocations(int count)
{
    s_TracesLeft.store(count, std::memory_order_relaxed);
}

int TraceCountAsked()
{
    const char* trace = std::getenv("MF_ALLOC_TRACE");
    return trace ? std::atoi(trace) : 0;
}

} // namespace bench
