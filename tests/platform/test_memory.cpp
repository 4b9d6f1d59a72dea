// Tests of the platform's zero-filled blocks (platform/posix/posix_memory.cpp).
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PlatformMemory, BlocksComeZeroFilledAndZeroBytesStillGiveOne)
{
    for (size_t size : {size_t{0}, size_t{1}, size_t{1} << 20}) {
        auto* block = static_cast<unsigned char*>(platformAllocZeroed(size));
        ASSERT_NE(block, nullptr) << size << " bytes";
        const size_t usable = std::max<size_t>(size, 1);
        EXPECT_TRUE(std::all_of(block, block + usable, [](unsigned char byte) { return byte == 0; }));
        block[usable - 1] = 0xFF; // the whole block is ours to write
        platformFree(block);
    }
    platformFree(nullptr);
}

} // namespace
