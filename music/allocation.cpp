// allocation.cpp: zero-filling allocation for the song and the ring, with failure
// injection for tests.
#include "music/allocation.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {
void* cHeapAllocZeroed(size_t size)
{
    return std::calloc(size, 1);
}

void cHeapRelease(void* block)
{
    std::free(block);
}

std::atomic<int> allocationsBeforeFailure{-1};       // -1: never fail
void* (*heapAllocZeroed)(size_t) = cHeapAllocZeroed; // the program's heap
void (*heapRelease)(void*) = cHeapRelease;
} // namespace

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
    return heapAllocZeroed(items * itemBytes);
}

void musicFree(void* block)
{
    heapRelease(block);
}

void setMusicMemory(void* (*allocZeroed)(size_t size), void (*release)(void* block))
{
    const bool both = allocZeroed && release;
    heapAllocZeroed = both ? allocZeroed : cHeapAllocZeroed;
    heapRelease = both ? release : cHeapRelease;
}

void failMusicAllocationsAfter(int successes)
{
    allocationsBeforeFailure.store(successes, std::memory_order_relaxed);
}
