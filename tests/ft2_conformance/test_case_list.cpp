// Tests of tools/ft2_conformance/case_list.cpp: reading tests.tsv.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/ft2_conformance/case_list.h"

using namespace ft2conformance;

TEST(CaseList, ReadsModulesJudgementsAndOptions)
{
    // Lines are tab-separated: the module path, the judgement, then options as comma-separated
    // key=value pairs or "-" for none, then an optional behaviour text. Lines starting with "#"
    // and empty lines are skipped, and a trailing carriage return is dropped. A case's name is the
    // last part of its module path.
    const std::vector<ConformanceCase> cases = parseCaseList(
        "# module\tjudged by\toptions\twhat FT2 does\n"
        "modules/key_off\tlr\tseconds=7.26\tK00 ignores note\r\n"
        "\n"
        "modules/AutoVibratoSweepKeyOff\tvibdepth\tseg=0.64-2.24:3.16-4.66,f=100-200,tol=10\t-\n"
        "modules/pathead\tref\t-\n");
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0].name, "key_off");
    EXPECT_EQ(cases[0].module, "modules/key_off");
    EXPECT_EQ(cases[0].judgement, "lr");
    EXPECT_DOUBLE_EQ(cases[0].number("seconds", 0), 7.26);
    EXPECT_EQ(cases[0].behaviour, "K00 ignores note");
    EXPECT_EQ(cases[1].text("seg"), "0.64-2.24:3.16-4.66");
    EXPECT_DOUBLE_EQ(cases[1].number("tol", 0), 10);
    EXPECT_DOUBLE_EQ(cases[1].number("seconds", -1), -1); // absent: the fallback
    EXPECT_TRUE(cases[2].options.empty());
}

TEST(CaseList, RefusesWhatItCannotRead)
{
    // A line with no judgement, or an option without "=", throws while the list is read. A value
    // that is not a number throws only when number() asks for it.
    EXPECT_THROW(parseCaseList("modules/a\n"), std::runtime_error);              // no judgement
    EXPECT_THROW(parseCaseList("modules/a\tlr\tseconds\n"), std::runtime_error); // not key=value
    const std::vector<ConformanceCase> cases = parseCaseList("modules/a\tlr\tseconds=soon\n");
    EXPECT_THROW(cases[0].number("seconds", 0), std::runtime_error);
}

TEST(CaseList, ReadsRanges)
{
    // Ranges are colon-separated low-high pairs. Empty text, a range missing one side, or
    // non-numeric text throws.
    const auto ranges = parseRanges("0.64-2.24:3.16-4.66");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_DOUBLE_EQ(ranges[0].first, 0.64);
    EXPECT_DOUBLE_EQ(ranges[1].second, 4.66);
    EXPECT_EQ(parseRanges("100-200").size(), 1u);
    for (const char* bad : {"", "100", "100-", "a-b"})
        EXPECT_THROW(parseRanges(bad), std::runtime_error) << bad;
}
