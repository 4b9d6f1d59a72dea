// Tests of the player's allocation (music/allocation.cpp).
#include "music/allocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

using namespace kelpplay;

namespace {

TEST(MusicAllocation, ACountTimesSizeBeyondTheAddressSpaceIsRefused)
{
    const MusicMemory cHeap{};
    EXPECT_EQ(musicAlloc(cHeap, SIZE_MAX / 2 + 1, 2), nullptr);
    EXPECT_EQ(musicAlloc(cHeap, 2, SIZE_MAX / 2 + 1), nullptr);
}

TEST(MusicAllocation, ZeroCountsGiveAUsableZeroedBlock)
{
    const MusicMemory cHeap{};
    auto* block = static_cast<unsigned char*>(musicAlloc(cHeap, 0, 0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 0);
    musicFree(cHeap, block);
}

// The program's heap: every block comes from it and goes back to it.
size_t heapBlocks = 0;
void* countedAlloc(size_t size)
{
    ++heapBlocks;
    return std::calloc(size, 1);
}
void countedFree(void* block)
{
    if (block)
        --heapBlocks;
    std::free(block);
}

TEST(MusicAllocation, AProgramsHeapServesEveryBlockAndHalfAHeapIsNone)
{
    const MusicMemory heap{countedAlloc, countedFree};
    void* block = musicAlloc(heap, 4, 4);
    EXPECT_EQ(heapBlocks, 1u);
    musicFree(heap, block);
    EXPECT_EQ(heapBlocks, 0u);
    const MusicMemory half{countedAlloc, nullptr}; // half a heap is no heap: the C heap
    musicFree(half, musicAlloc(half, 1, 1));
    EXPECT_EQ(heapBlocks, 0u);
}

} // namespace
