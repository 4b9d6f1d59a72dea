// test_song_measures.cpp: loudness, peaks, order spans and runs of rows, band shares of
// both sides and the rise on chosen rows, on renders made up in the test.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/songstat/row_spans.h"
#include "tools/songstat/song_measures.h"

using namespace songstat;

namespace {

constexpr double twoPi = 6.283185307179586;

// Rows of 1000 frames: order 0 has rows 0..3, order 1 rows 0..1.
SongRender sixRows()
{
    SongRender song;
    song.left.assign(6000, 0.0f);
    song.right.assign(6000, 0.0f);
    int64_t frame = 0;
    for (const auto& [order, row] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}) {
        song.rows.push_back({order, row, frame});
        frame += 1000;
    }
    return song;
}

} // namespace

TEST(SongMeasures, LevelOfAFullScaleSineAndItsClipping)
{
    SongRender song = sixRows();
    for (size_t i = 0; i < song.left.size(); ++i)
        song.left[i] = song.right[i] = static_cast<float>(32767 * std::sin(twoPi * 441 * double(i) / 44100));
    const Level whole = level(song, wholeSong(song));
    EXPECT_NEAR(whole.rmsDb, -3.01, 0.02);
    EXPECT_NEAR(whole.peakDb, 0.0, 0.01);
    EXPECT_GT(whole.clipped, 0);
    EXPECT_EQ(level(song, {0, 1}).clipped, 0); // the first sample is 0
}

TEST(SongMeasures, AnOrdersSpanRunsFromItsFirstRowToTheNextOrder)
{
    const SongRender song = sixRows();
    EXPECT_EQ(orderSpan(song, 0).first, 0);
    EXPECT_EQ(orderSpan(song, 0).last, 4000);
    EXPECT_EQ(orderSpan(song, 1).first, 4000);
    EXPECT_EQ(orderSpan(song, 1).last, 6000);
    EXPECT_EQ(orderSpan(song, 2).last - orderSpan(song, 2).first, 0);
}

TEST(SongMeasures, ARunOfRowsEndsAtItsOrdersEndOrTheSongsEnd)
{
    const SongRender song = sixRows();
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

TEST(SongMeasures, BandSharesAddBothSides)
{
    SongRender song = sixRows();
    song.left.resize(44100);
    song.right.resize(44100);
    for (size_t i = 0; i < song.left.size(); ++i) {
        song.left[i] = static_cast<float>(8000 * std::sin(twoPi * 1000 * double(i) / 44100));
        song.right[i] = static_cast<float>(8000 * std::sin(twoPi * 10000 * double(i) / 44100));
    }
    const auto shares = bandShares(song, wholeSong(song));
    EXPECT_NEAR(shares[0], 0.0, 0.01); // < 150 Hz
    EXPECT_NEAR(shares[1], 0.5, 0.02); // 150 Hz - 2 kHz
    EXPECT_NEAR(shares[2], 0.0, 0.01); // 2 - 6 kHz
    EXPECT_NEAR(shares[3], 0.5, 0.02); // > 6 kHz
    EXPECT_NEAR(shares[4], 0.5, 0.02); // > 8.4 kHz
}

TEST(SongMeasures, RowRisesFindTheClickOnItsRow)
{
    // A decaying 8 kHz click at the start of order 0, row 2, heard on the right only.
    SongRender song = sixRows();
    for (int i = 0; i < 800; ++i)
        song.right[static_cast<size_t>(2000 + i)] =
            static_cast<float>(20000 * std::exp(-i / 100.0) * std::sin(twoPi * 8000 * i / 44100.0));
    const std::vector<RowRise> rises = rowRises(
        song, [](const RowStart& row) { return row.order == 0; }, {6000, 10000}, 512);
    ASSERT_EQ(rises.size(), 4u);
    for (const RowRise& rise : rises) {
        if (rise.row.row == 2) {
            EXPECT_GT(rise.riseDb, 40.0);
        } else {
            EXPECT_LE(rise.riseDb, 0.0) << "row " << rise.row.row;
        }
    }
}
