#include "AllocationCounter.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> s_Allocations{0};
std::atomic<bool> s_Trap{false};

} // namespace

// Out of line, so the compiler pairs the malloc and free only through these.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (s_Trap.load(std::memory_order_relaxed)) {
        std::raise(SIGTRAP);
    }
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

} // namespace bench
