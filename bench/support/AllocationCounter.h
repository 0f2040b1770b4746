#pragma once

// The benchmarks that report heap allocations link AllocationCounter.cpp, which replaces the global
// operator new and delete of the whole program; a benchmark reads the count before and after its timed
// frames and reports the difference.
namespace bench {

// Every allocation of the program so far.
long long AllocationCount();

// With the trap set, each counted allocation raises SIGTRAP, so a debugger stops at the one to remove.
void SetAllocationTrap(bool trap);

// The next `count` counted allocations print their call stacks on stderr (0 stops it).
void TraceAllocations(int count);

// How many allocations MF_ALLOC_TRACE=N asks to trace (0 without it).
int TraceCountAsked();

} // namespace bench
