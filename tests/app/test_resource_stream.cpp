/*
 * Tests the resource stream reader against a ten-byte resource registered with the platform layer
 * under a fixed id. The fixture registers and opens the resource before each test and closes it
 * afterwards, so every test starts at offset 0. Reads return how many bytes were copied and stop
 * at the end. Seeks are held inside the data, and an id with no resource opens as an empty stream.
 */
#include "app/resource_stream.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int testResourceId = 9001;
// Each byte equals its own offset, so any byte that is read shows where the stream was.
const unsigned char testBytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

class ResourceStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platformRegisterResource(testResourceId, testBytes, sizeof testBytes);
        stream = openResource(resourceName(testResourceId));
        ASSERT_NE(stream, nullptr);
    }
    void TearDown() override { closeResource(stream); }
    ResourceStream* stream = nullptr;
};

TEST_F(ResourceStreamTest, ReadsInOrderAndStopsAtTheEnd)
{
    std::array<unsigned char, 16> buffer{};
    EXPECT_EQ(readResource(buffer.data(), 0, stream), 0);
    EXPECT_EQ(tellResource(stream), 0);
    EXPECT_EQ(readResource(buffer.data(), 4, stream), 4);
    EXPECT_EQ(buffer[3], 3);
    EXPECT_EQ(readResource(buffer.data(), 6, stream), 6); // ends exactly at the end
    EXPECT_EQ(buffer[5], 9);
    EXPECT_EQ(readResource(buffer.data(), 6, stream), 0);
    // Origin 0 counts from the start. From offset 8 only two bytes remain, even though 16 are
    // asked for.
    seekResource(stream, 8, 0);
    EXPECT_EQ(readResource(buffer.data(), 16, stream), 2);
}

struct SeekCase {
    int32_t start;
    int32_t offset;
    int8_t origin;
    int32_t expected;
};

class ResourceSeekTest : public ResourceStreamTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(ResourceSeekTest, LandsInsideTheData)
{
    const SeekCase& c = GetParam();
    seekResource(stream, c.start, 0);
    seekResource(stream, c.offset, c.origin);
    EXPECT_EQ(tellResource(stream), c.expected);
}

// Origin 0 counts from the start, 1 from the current position and 2 from the end of the ten bytes.
// Results are clamped to 0..10: for example, 5 + 1000 from the current position gives 10, and 10 -
// 20 from the end gives 0.
INSTANTIATE_TEST_SUITE_P(Origins, ResourceSeekTest,
                         ::testing::Values(SeekCase{0, 4, 0, 4}, SeekCase{2, 3, 1, 5}, SeekCase{0, 0, 2, 10},
                                           SeekCase{0, -3, 2, 7}, SeekCase{5, 1000, 1, 10},
                                           SeekCase{0, 99, 0, 10},
                                           SeekCase{4, 2, 3, 4},           // unknown origin: unchanged
                                           SeekCase{4, -9, 1, 0},          // below the start lands on 0
                                           SeekCase{4, 0x7fffffff, 1, 10}, // no overflow
                                           SeekCase{0, -20, 2, 0}));

TEST(ResourceStream, MissingResourceReadsAsEmpty)
{
    ResourceStream* stream = openResource(resourceName(4242));
    ASSERT_NE(stream, nullptr);
    // Priming the byte with 0xAA lets the test see that a read from the empty stream writes
    // nothing.
    unsigned char byte = 0xAA;
    EXPECT_EQ(readResource(&byte, 1, stream), 0);
    EXPECT_EQ(byte, 0xAA);
    seekResource(stream, 0, 2);
    EXPECT_EQ(tellResource(stream), 0);
    closeResource(stream);
}

} // namespace
