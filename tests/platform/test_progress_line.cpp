// Tests of platform/progress_line.cpp: the line keeps quiet at first, changes at most every
// progressLineSeconds, and ends with a newline only when something was shown.
#include "platform/progress_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DueCase {
    double quietSeconds;
    std::vector<double> asked; // the seconds at which the job asks, in order
    std::vector<bool> due;
};

TEST(ProgressLine, IsDueAfterTheQuietSpanAndThenAtMostEveryQuarterSecond)
{
    const DueCase cases[] = {
        {0.0, {0.1, 0.25, 0.4, 0.5, 0.74, 0.75}, {false, true, false, true, false, true}},
        {1.0, {0.5, 0.99, 1.0, 1.1, 1.25}, {false, false, true, false, true}},
    };
    for (const DueCase& c : cases) {
        ProgressLine line{.quietSeconds = c.quietSeconds};
        for (size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(progressLineDue(&line, c.asked[i]), c.due[i]) << c.quietSeconds << " at " << c.asked[i];
    }
}

TEST(ProgressLine, RewritesInPlaceAndEndsOnlyWhatWasShown)
{
    ProgressLine silent;
    testing::internal::CaptureStderr();
    endProgressLine(&silent);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ProgressLine line;
    testing::internal::CaptureStderr();
    rewriteProgressLine(&line, "%d of %d", 1, 4);
    rewriteProgressLine(&line, "%d of %d", 2, 4);
    endProgressLine(&line);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\r1 of 4\r2 of 4\n");
}

} // namespace
