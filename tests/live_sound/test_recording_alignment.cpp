// test_recording_alignment.cpp: made-up renders and recordings of them with the glitches a
// sound server makes: silence put in, frames left out, both, a stray frame; a song that
// repeats itself; no song at all.
#include <gtest/gtest.h>

#include "tools/live_sound/recording_alignment.h"

namespace {

// A render of loud frames, none silent, none alike by chance.
std::vector<StereoFrame> noise(int64_t frames, uint32_t seed)
{
    std::vector<StereoFrame> render(static_cast<size_t>(frames));
    uint32_t state = seed;
    for (StereoFrame& frame : render) {
        state = state * 1664525u + 1013904223u;
        frame = state | 1;
    }
    return render;
}

std::vector<StereoFrame> silence(int64_t frames)
{
    return std::vector<StereoFrame>(static_cast<size_t>(frames), 0);
}

std::vector<StereoFrame> part(const std::vector<StereoFrame>& render, int64_t from, int64_t to)
{
    return {render.begin() + from, render.begin() + to};
}

std::vector<StereoFrame> joined(std::initializer_list<std::vector<StereoFrame>> pieces)
{
    std::vector<StereoFrame> all;
    for (const auto& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

const std::vector<StereoFrame> song = noise(20000, 7);

struct Case {
    const char* name;
    std::vector<StereoFrame> recording;
    int64_t startOffset;
    std::vector<Glitch> glitches;
    int64_t matchedFrames;
};

class RecordingAlignment : public testing::TestWithParam<Case> {};

TEST_P(RecordingAlignment, findsEveryGlitchToTheFrame)
{
    const Case& c = GetParam();
    const Alignment alignment = alignRecording(song, c.recording);
    ASSERT_TRUE(alignment.found);
    EXPECT_EQ(alignment.startOffset, c.startOffset);
    ASSERT_EQ(alignment.glitches.size(), c.glitches.size());
    int64_t drift = 0;
    for (size_t i = 0; i < c.glitches.size(); ++i) {
        EXPECT_EQ(alignment.glitches[i].recordingFrame, c.glitches[i].recordingFrame) << "glitch " << i;
        EXPECT_EQ(alignment.glitches[i].gapFrames, c.glitches[i].gapFrames) << "glitch " << i;
        EXPECT_EQ(alignment.glitches[i].loudGapFrames, c.glitches[i].loudGapFrames) << "glitch " << i;
        EXPECT_EQ(alignment.glitches[i].shiftFrames, c.glitches[i].shiftFrames) << "glitch " << i;
        drift += c.glitches[i].shiftFrames;
    }
    EXPECT_EQ(alignment.endOffset - alignment.startOffset, drift);
    EXPECT_EQ(alignment.matchedFrames, c.matchedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Glitches, RecordingAlignment,
    testing::Values(Case{"clean", joined({silence(1000), song, silence(300)}), 1000, {}, 20000},
                    Case{"silencePutIn",
                         joined({silence(500), part(song, 0, 8000), silence(127), part(song, 8000, 20000)}),
                         500,
                         {{8500, 127, 0, 127}},
                         20000},
                    Case{"framesLeftOut",
                         joined({part(song, 0, 8000), part(song, 8040, 20000)}),
                         0,
                         {{8000, 0, 0, -40}},
                         19960},
                    // An underrun whose silence the server makes up for by skipping as much of the song.
                    Case{"silenceInPlaceOfSong",
                         joined({part(song, 0, 8000), silence(127), part(song, 8127, 20000)}),
                         0,
                         {{8000, 127, 0, 0}},
                         19873},
                    Case{"strayFrame",
                         joined({part(song, 0, 8000), {12345}, part(song, 8001, 20000)}),
                         0,
                         {{8000, 1, 1, 0}},
                         19999},
                    Case{"several",
                         joined({silence(10), part(song, 0, 3000), silence(50), part(song, 3000, 9000),
                                 part(song, 9100, 15000), silence(200), part(song, 15100, 20000)}),
                         10,
                         {{3010, 50, 0, 50}, {9060, 0, 0, -100}, {14960, 200, 0, 100}},
                         19800},
                    // Where the recording stops, the alignment ends without a glitch.
                    Case{"recordingEndsEarly", joined({silence(5), part(song, 0, 12000)}), 5, {}, 12000}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(RecordingAlignment, startsAtTheSongsSilentBeginning)
{
    const std::vector<StereoFrame> quietStart = joined({silence(300), song});
    const Alignment alignment = alignRecording(quietStart, joined({silence(1000), quietStart}));
    ASSERT_TRUE(alignment.found);
    EXPECT_EQ(alignment.startOffset, 1000);
    EXPECT_EQ(alignment.firstFrame, 1000);
}

// Tracker music repeats itself exactly: a glitch in a repeat goes on in the same repeat.
TEST(RecordingAlignment, takesUpARepeatingSongAtTheNearestPlace)
{
    const std::vector<StereoFrame> bar = noise(5000, 3);
    const std::vector<StereoFrame> repeating = joined({bar, bar, bar, bar, noise(3000, 5)});
    const std::vector<StereoFrame> recording =
        joined({silence(100), part(repeating, 0, 7000), silence(127), part(repeating, 7000, 23000)});
    const Alignment alignment = alignRecording(repeating, recording);
    ASSERT_TRUE(alignment.found);
    EXPECT_EQ(alignment.startOffset, 100);
    ASSERT_EQ(alignment.glitches.size(), 1u);
    EXPECT_EQ(alignment.glitches[0].shiftFrames, 127);
    EXPECT_EQ(alignment.matchedFrames, 23000);
}

TEST(RecordingAlignment, findsNoSongInSilenceOrOtherSound)
{
    EXPECT_FALSE(alignRecording(song, silence(30000)).found);
    EXPECT_FALSE(alignRecording(song, noise(30000, 11)).found);
}

TEST(RecordingAlignment, endsWhereTheSongStopsInTheRecording)
{
    const Alignment alignment = alignRecording(song, joined({part(song, 0, 9000), silence(4000)}));
    ASSERT_TRUE(alignment.found);
    EXPECT_TRUE(alignment.glitches.empty());
    EXPECT_EQ(alignment.endFrame, 9000);
}

} // namespace
