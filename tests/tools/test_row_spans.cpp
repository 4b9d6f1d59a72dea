// test_row_spans.cpp: runs of rows cut at their order's end, on a render made up here.
#include <gtest/gtest.h>

#include "tools/songstat/row_spans.h"

using namespace songstat;

TEST(RowSpans, ARunOfRowsEndsAtItsOrdersEndOrTheSongsEnd)
{
    // Rows of 1000 frames: order 0 has rows 0..3, order 1 rows 0..1.
    SongRender song;
    song.left.assign(6000, 0.0f);
    song.right.assign(6000, 0.0f);
    int64_t frame = 0;
    for (const auto& [order, row] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}) {
        song.rows.push_back({order, row, frame});
        frame += 1000;
    }
    struct Case {
        int order, first, rows;
        int64_t begin, end;
    };
    for (const Case& c : {Case{0, 1, 2, 1000, 3000}, Case{0, 2, 16, 2000, 4000}, Case{1, 0, 16, 4000, 6000},
                          Case{1, 5, 2, 0, 0}, Case{2, 0, 2, 0, 0}}) {
        const Span span = rowsSpan(song, c.order, c.first, c.rows);
        EXPECT_EQ(span.first, c.begin) << c.order << ", " << c.first;
        EXPECT_EQ(span.last, c.end) << c.order << ", " << c.first;
    }
}
