// Tests of tools/ft2_conformance/trace_reader.cpp: xmrender's tick trace, tick by tick.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/ft2_conformance/trace_reader.h"

using namespace ft2conformance;

TEST(TraceReader, GroupsTheLinesOfEachTick)
{
    // Order 0 row 3 tick 0 twice in a row: a pattern loop plays it again, a new tick.
    const std::vector<TracedTick> ticks = parseTrace("# song.xm, profile ft2, 1.000 s\n"
                                                     "# order row tick channel instrument ...\n"
                                                     "0 3 0 0 1 1 8363.000 64.00 128 0\n"
                                                     "0 3 0 1 2 1 8363.000 8.50 128 0\n"
                                                     "0 3 0 0 1 1 8363.000 32.00 128 880\n"
                                                     "0 3 1 1 2 1 8363.000 0.00 128 880\n");
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].row, 3);
    ASSERT_EQ(ticks[0].voices.size(), 2u);
    EXPECT_EQ(ticks[0].voices[1].instrument, 2);
    EXPECT_DOUBLE_EQ(ticks[0].voices[1].volume, 8.5);
    EXPECT_DOUBLE_EQ(ticks[1].voices[0].volume, 32);
    EXPECT_EQ(ticks[2].tick, 1);
}

TEST(TraceReader, RefusesALineThatIsNotATick)
{
    EXPECT_THROW(parseTrace("0 3 0 0 1\n"), std::runtime_error);
}
