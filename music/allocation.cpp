// allocation.cpp: zero-filling allocation for the song and the ring, with failure
// injection for tests.
#include "music/allocation.h"
#include "platform/platform.h"

#include <atomic>
#include <cstdint>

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
    const size_t items = count == 0 ? 1 : count;
    const size_t itemBytes = size == 0 ? 1 : size;
    if (items > SIZE_MAX / itemBytes)
        return nullptr;
    return platformAllocZeroed(items * itemBytes);
}

void musicFree(void* block)
{
    platformFree(block);
}

void failMusicAllocationsAfter(int successes)
{
    allocationsBeforeFailure.store(successes, std::memory_order_relaxed);
}
