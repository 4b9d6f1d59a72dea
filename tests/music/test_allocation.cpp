// Tests of the player's allocation (music/allocation.cpp).
#include "music/allocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TEST(MusicAllocation, ACountTimesSizeBeyondTheAddressSpaceIsRefused)
{
    EXPECT_EQ(musicAlloc(SIZE_MAX / 2 + 1, 2), nullptr);
    EXPECT_EQ(musicAlloc(2, SIZE_MAX / 2 + 1), nullptr);
}

TEST(MusicAllocation, ZeroCountsGiveAUsableZeroedBlock)
{
    auto* block = static_cast<unsigned char*>(musicAlloc(0, 0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 0);
    musicFree(block);
}

// The program's heap: every block of a load comes from it and goes back to it.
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

TEST(MusicAllocation, TheProgramsHeapServesEveryBlockUntilReset)
{
    setMusicMemory(countedAlloc, countedFree);
    void* block = musicAlloc(4, 4);
    EXPECT_EQ(heapBlocks, 1u);
    musicFree(block);
    EXPECT_EQ(heapBlocks, 0u);
    setMusicMemory(countedAlloc, nullptr); // half a heap is no heap: back to the C heap
    musicFree(musicAlloc(1, 1));
    EXPECT_EQ(heapBlocks, 0u);
    setMusicMemory(nullptr, nullptr);
}

} // namespace
