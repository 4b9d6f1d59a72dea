// allocation.cpp: zero-filling allocation for the song and the ring, with failure
// injection for tests.
#include "music/allocation.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<int> allocationsBeforeFailure{-1}; // -1: never fail
}

void* musicAlloc(size_t count, size_t size)
{
    int left = allocationsBeforeFailure.load(std::memory_order_relaxed);
    if (left == 0)
        return nullptr;
    if (left > 0)
        allocationsBeforeFailure.store(left - 1, std::memory_order_relaxed);
    return std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
}

void musicFree(void* block)
{
    std::free(block);
}

void failMusicAllocationsAfter(int successes)
{
    allocationsBeforeFailure.store(successes, std::memory_order_relaxed);
}
