// Tests of the player's allocation (music/allocation.cpp).
#include "music/allocation.h"

#include <gtest/gtest.h>

#include <cstdint>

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

} // namespace
