// Tests of the player's C interface (music/include/kelpplay.h): opening and its errors,
// files cut short, frame-exact rendering in any counts, the end and loops, players side by
// side, seeking, the rate and the profile, the mix settings, the position, the channels, the
// tick callback and the module's information.
#include <kelpplay.h>

#include "music/output_ring.h"
#include "music/song_length.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

using namespace kelpplay;

namespace {

// Two orders of 16 rows (restart at the second) on two tracks: track 0 plays C-4 of a
// looped sine on rows 0 and 8, track 1 G-4 on row 4, panned apart, with a slide and a
// vibrato, so that every frame depends on the ticks before it.
XmSong twoTrackSong()
{
    XmSong song;
    song.name = "Side by side";
    song.trackerName = "kelp tests";
    song.channelCount = 2;
    song.orders = {0, 1};
    song.restartPosition = 1;
    for (int p = 0; p < 2; ++p) {
        XmPattern pattern = makeXmPattern(16, 2);
        // Each cell is note, instrument, volume column, effect and parameter. Pattern p starts
        // with note 49 + p, so the two orders differ.
        pattern.at(0, 0) = {static_cast<uint8_t>(49 + p), 1, 0x40, 0, 0};
        // Effect 4 is the vibrato, and note 56 is the G-4 that the channel tests expect.
        pattern.at(4, 1) = {56, 2, 0x30, 4, 0x46};
        // Effect 10 (A) is the volume slide.
        pattern.at(6, 0) = {0, 0, 0, 10, 0x04};
        pattern.at(8, 0) = {49, 1, 0, 0, 0};
        // Note 97 is the XM key-off, so track 1's note is released at row 12.
        pattern.at(12, 1) = {97, 0, 0, 0, 0};
        song.patterns.push_back(pattern);
    }
    for (int i = 0; i < 2; ++i) {
        XmInstrument& instrument = song.instruments.emplace_back();
        instrument.name = i == 0 ? "sine" : "square";
        instrument.volumeEnvelope = {{{0, 64}, {20, 32}, {60, 0}}, -1, 1, 0, 0, 1 | 2};
        instrument.fadeout = 800;
        XmSample sample;
        sample.name = i == 0 ? "sine 64" : "square 32";
        sample.sixteenBit = true;
        // 640 frames hold ten sine periods of 64 and twenty square periods of 32. The loop from 64
        // runs 576 frames to the sample's end, nine whole sine periods, so the waveform joins
        // smoothly where the loop wraps.
        for (int n = 0; n < 640; ++n)
            sample.pcm.push_back(i == 0 ? static_cast<int32_t>(12000 * std::sin(n * 2 * M_PI / 64))
                                        : (n / 16 % 2 ? 9000 : -9000));
        sample.loop = XmLoop::forward;
        sample.loopStart = 64;
        sample.loopLength = 576;
        // Sine left and square right. The separation test needs this difference between the sides.
        sample.panning = i == 0 ? 40 : 220;
        instrument.samples.push_back(sample);
    }
    return song;
}

// A player that closes itself at the end of the scope.
struct Open {
    // error is declared before player, so it already holds -1 when kp_open_memory writes into it.
    // With the order reversed, its initializer would run afterwards and overwrite the result.
    explicit Open(const std::vector<uint8_t>& bytes)
        : player(kp_open_memory(bytes.data(), bytes.size(), &error))
    {}
    ~Open() { kp_close(player); }
    int error = -1;
    kp_player* player;
};

// Renders in chunks until a call returns no frames. Each frame is two interleaved int16 values,
// left and right.
std::vector<int16_t> renderAll(kp_player* player, size_t chunk = 4096)
{
    std::vector<int16_t> frames;
    std::vector<int16_t> buffer(2 * chunk);
    size_t got = 0;
    while ((got = kp_render_s16(player, buffer.data(), chunk)) > 0)
        frames.insert(frames.end(), buffer.begin(), buffer.begin() + 2 * static_cast<ptrdiff_t>(got));
    return frames;
}

std::vector<float> renderFloats(kp_player* player, size_t frames)
{
    std::vector<float> out(2 * frames);
    // The vector shrinks to the frames actually rendered, which is fewer than asked for at the
    // song's end.
    out.resize(2 * kp_render_f32(player, out.data(), frames));
    return out;
}

// ---------------------------------------------------------------------------------------
// Opening and its errors
// ---------------------------------------------------------------------------------------
struct RefusalCase {
    const char* name;
    XmSong (*song)();
    int error;
};

// GoogleTest uses this to print a case by its name in failure messages.
void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

XmSong withVersion0103()
{
    XmSong song = twoTrackSong();
    // The header version 0x0103 is refused, while the 0x0104 that writeXm writes by default opens.
    song.version = 0x0103;
    return song;
}

XmSong cutTo(int64_t bytes)
{
    XmSong song = twoTrackSong();
    // The written file is cut to this many bytes, so the reader meets its end at that point.
    song.truncateTo = bytes;
    return song;
}

XmSong with33Channels()
{
    XmSong song = twoTrackSong();
    // 33 channels is refused as invalid.
    song.channelCount = 33;
    return song;
}

class OpenRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OpenRefusal, IsRefusedWithItsReason)
{
    const std::vector<uint8_t> bytes = writeXm(GetParam().song());
    int error = KP_OK;
    // error starts as KP_OK, so a failed open must overwrite it with the expected reason.
    EXPECT_EQ(kp_open_memory(bytes.data(), bytes.size(), &error), nullptr);
    EXPECT_EQ(error, GetParam().error) << kp_error_string(error);
}

// The header ends at 336 bytes; the first pattern's 9-byte header and cells follow.
INSTANTIATE_TEST_SUITE_P(
    KelpPlay, OpenRefusal,
    ::testing::Values(RefusalCase{"version", withVersion0103, KP_ERROR_VERSION},
                      RefusalCase{"cut80", [] { return cutTo(80); }, KP_ERROR_ENDS_IN_HEADER},
                      RefusalCase{"cut300", [] { return cutTo(300); }, KP_ERROR_ENDS_IN_HEADER},
                      RefusalCase{"cut336", [] { return cutTo(336); }, KP_ERROR_ENDS_BEFORE_PATTERNS},
                      RefusalCase{"cut350", [] { return cutTo(350); }, KP_ERROR_ENDS_BEFORE_PATTERNS},
                      RefusalCase{"cut400", [] { return cutTo(400); }, KP_ERROR_ENDS_BEFORE_SAMPLES},
                      RefusalCase{"channels", with33Channels, KP_ERROR_INVALID}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(KelpPlay, OpeningAnythingButAModuleSaysWhy)
{
    int error = KP_OK;
    // A null pointer with a nonzero size is an argument error, not a format error.
    EXPECT_EQ(kp_open_memory(nullptr, 10, &error), nullptr);
    EXPECT_EQ(error, KP_ERROR_ARGUMENT);
    const char text[] = "Extended Modulo: not quite";
    EXPECT_EQ(kp_open_memory(text, sizeof text, &error), nullptr);
    EXPECT_EQ(error, KP_ERROR_NOT_XM);
    // A non-null pointer with zero bytes counts as not being a module, not as a bad argument.
    EXPECT_EQ(kp_open_memory(text, 0, &error), nullptr);
    EXPECT_EQ(error, KP_ERROR_NOT_XM);
    EXPECT_EQ(kp_open_file("/nonexistent/song.xm", &error), nullptr);
    EXPECT_EQ(error, KP_ERROR_OPEN);
    EXPECT_EQ(kp_open_file(nullptr, &error), nullptr);
    EXPECT_EQ(error, KP_ERROR_ARGUMENT);
}

TEST(KelpPlay, EveryErrorHasASentenceOfItsOwn)
{
    std::vector<std::string> sentences;
    // This loop relies on the error codes running without gaps from KP_OK to KP_ERROR_NO_MEMORY.
    // Each code must end with a full stop and must not share its sentence with another code.
    for (int error = KP_OK; error <= KP_ERROR_NO_MEMORY; ++error) {
        const std::string sentence = kp_error_string(error);
        EXPECT_EQ(sentence.back(), '.') << error;
        EXPECT_EQ(std::count(sentences.begin(), sentences.end(), sentence), 0) << sentence;
        sentences.push_back(sentence);
    }
    EXPECT_STREQ(kp_error_string(1000), "Unknown error code.");
}

TEST(KelpPlay, AFileOpensAsFromMemory)
{
    const std::vector<uint8_t> bytes = writeXm(twoTrackSong());
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kelpplay_open_file.xm";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    int error = -1;
    kp_player* fromFile = kp_open_file(path.c_str(), &error);
    // The file is removed before anything is rendered, so the render below uses only what the open
    // call took in.
    std::filesystem::remove(path);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(error, KP_OK);
    Open fromMemory(bytes);
    EXPECT_EQ(renderAll(fromFile), renderAll(fromMemory.player));
    kp_close(fromFile);
}

// Cut inside the second instrument's sample data: the first plays whole, the second as far
// as it goes, and the warning says where the file ends.
TEST(KelpPlay, AFileCutInsideItsSampleDataPlaysWhatItHoldsWithAWarning)
{
    std::vector<uint8_t> whole = writeXm(twoTrackSong());
    Open complete(whole);
    ASSERT_NE(complete.player, nullptr);
    EXPECT_EQ(kp_warning(complete.player), nullptr);
    // The second sample is 640 16-bit frames, 1280 bytes, at the end of the file. Dropping the
    // last 400 bytes cuts inside it and leaves the first instrument whole.
    whole.resize(whole.size() - 400);
    Open cut(whole);
    ASSERT_NE(cut.player, nullptr);
    // A cut inside sample data still opens with KP_OK. The loss is reported only through
    // kp_warning.
    EXPECT_EQ(cut.error, KP_OK);
    ASSERT_NE(kp_warning(cut.player), nullptr);
    EXPECT_STREQ(kp_warning(cut.player),
                 "the file ends inside instrument 2 of 2: what is missing plays as silence");
    EXPECT_GT(renderAll(cut.player).size(), 0u);
}

// ---------------------------------------------------------------------------------------
// Rendering, the end and loops
// ---------------------------------------------------------------------------------------
// Through the interface as through the player's own offline render, block by block.
TEST(KelpPlay, RendersWhatThePlayerRendersInAnyCountsToTheSongsEnd)
{
    const std::vector<uint8_t> bytes = writeXm(twoTrackSong());
    Module* module = loadBytes(bytes);
    ASSERT_NE(module, nullptr);
    // The reference render uses the FT2 profile, the profile kp_open_memory starts with.
    module->profile = ft2Profile;
    const int64_t length = songLengthFrames(module, 44100, 44100 * 60);
    Player own;
    ASSERT_TRUE(startOfflinePlayback(own, module));
    std::vector<int16_t> expected;
    // Whole blocks run past the song's end, so the expected output is cut back to the exact length
    // below.
    while (static_cast<int64_t>(expected.size()) < 2 * length) {
        const int16_t* block = renderNextBlock(own);
        expected.insert(expected.end(), block, block + 2 * own.blockFrames);
    }
    expected.resize(static_cast<size_t>(2 * length));
    stopPlayback(own);
    freeModule(testPlayer(), module);

    Open open(bytes);
    ASSERT_NE(open.player, nullptr);
    EXPECT_EQ(kp_duration_frames(open.player), length);
    EXPECT_DOUBLE_EQ(kp_duration_seconds(open.player), length / 44100.0);
    std::vector<int16_t> got;
    std::vector<int16_t> buffer(2 * 5000);
    // The requested counts run 1, 8, 57, 400, 2801, 4611 and so on, always from 1 to 4999, so they
    // fit the 5000-frame buffer. This checks that any count splits the output in the same places.
    for (size_t n = 1, frames = 0; (frames = kp_render_s16(open.player, buffer.data(), n)) > 0;
         n = n * 7 % 4999 + 1)
        got.insert(got.end(), buffer.begin(), buffer.begin() + 2 * static_cast<ptrdiff_t>(frames));
    EXPECT_EQ(got, expected);
    // At the end, every further render returns nothing.
    EXPECT_EQ(kp_render_s16(open.player, buffer.data(), 100), 0u);
}

// Two orders of 16 rows at speed 6 and 882 frames a tick: the first pass is both orders, a
// loop the second (the restart position) again.
TEST(KelpPlay, LoopsPlayTheSongOnFromWhereItComesBack)
{
    const std::vector<uint8_t> bytes = writeXm(twoTrackSong());
    // One order is 16 rows of 6 ticks, with 882 frames a tick at 125 BPM and 44100 Hz: 84672
    // frames.
    const size_t order = 16 * 6 * 882;
    for (int loops : {0, 1, 3}) {
        Open open(bytes);
        EXPECT_EQ(kp_set_loops(open.player, loops), KP_OK);
        // The first pass plays both orders, and each loop adds only the restart order. Three loops
        // give 5 × 84672 frames, twice that in int16 values.
        EXPECT_EQ(renderAll(open.player).size(), 2 * (2 * order + loops * order)) << loops;
        kp_position position;
        kp_get_position(open.player, &position);
        EXPECT_EQ(position.pass, loops);
    }
    Open forever(bytes);
    // -1 loops forever, so every render returns the full count asked for. -2 below is refused.
    kp_set_loops(forever.player, -1);
    EXPECT_EQ(kp_get_loops(forever.player), -1);
    std::vector<int16_t> buffer(2 * order);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kp_render_s16(forever.player, buffer.data(), order), order);
    EXPECT_EQ(kp_set_loops(forever.player, -2), KP_ERROR_ARGUMENT);
}

// Three orders of 256 rows at speed 31 and 32 BPM (2.42 s a row) last 31 minutes before the
// song comes back: a pass ends after 20 minutes, and a loop plays on from there.
TEST(KelpPlay, ASongThatNeverComesBackEndsAPassAfterTwentyMinutes)
{
    XmSong song = twoTrackSong();
    song.orders = {0, 1, 2};
    song.restartPosition = 0;
    song.defaultSpeed = 31;
    song.defaultBpm = 32;
    // The patterns are empty, so nothing in them jumps or ends the song early.
    song.patterns = {makeXmPattern(256, 2), makeXmPattern(256, 2), makeXmPattern(256, 2)};
    const std::vector<uint8_t> bytes = writeXm(song);
    // The song runs 3 × 256 rows of 19344 frames, 14,856,192 frames. With no loops the pass is cut
    // at 20 × 60 × 8000 = 9,600,000 frames.
    const int64_t rowFrames = 31 * 624; // 2.5 / 32 s a tick at 8000 Hz, the tick rate in single precision
    for (int loops : {0, 1}) {
        Open open(bytes);
        kp_set_rate(open.player, 8000);
        kp_set_loops(open.player, loops);
        std::vector<int16_t> buffer(2 * 65536);
        int64_t frames = 0;
        for (size_t got = 0; (got = kp_render_s16(open.player, buffer.data(), 65536)) > 0;)
            frames += static_cast<int64_t>(got);
        EXPECT_EQ(frames, loops == 0 ? 20 * 60 * 8000 : 3 * 256 * rowFrames) << loops;
    }
}

TEST(KelpPlay, TwoPlayersInterleavedGiveWhatEachGivesAlone)
{
    XmSong other = twoTrackSong();
    other.defaultBpm = 140;
    const std::vector<uint8_t> first = writeXm(twoTrackSong());
    const std::vector<uint8_t> second = writeXm(other);
    Open a(first), b(second);
    kp_set_rate(b.player, 22050);
    kp_set_interpolation(b.player, KP_INTERPOLATION_SINC);
    // One buffer serves both players. Each result is copied out before the other player renders
    // into it.
    std::vector<int16_t> fromA, fromB, buffer(2 * 3100);
    // Counts run 100, 301, 904, 2713 and so on, up to 2999. Player b gets 17 more, which still
    // fits the 3100-frame buffer. A player that has ended keeps returning 0 until the other ends
    // too.
    for (size_t n = 100;; n = n * 3 % 2999 + 1) {
        const size_t gotA = kp_render_s16(a.player, buffer.data(), n);
        fromA.insert(fromA.end(), buffer.begin(), buffer.begin() + 2 * static_cast<ptrdiff_t>(gotA));
        const size_t gotB = kp_render_s16(b.player, buffer.data(), n + 17);
        fromB.insert(fromB.end(), buffer.begin(), buffer.begin() + 2 * static_cast<ptrdiff_t>(gotB));
        if (gotA == 0 && gotB == 0)
            break;
    }
    // Each player is rendered again alone with the same settings. The output must match, so the
    // two players share no state.
    Open aloneA(first), aloneB(second);
    kp_set_rate(aloneB.player, 22050);
    kp_set_interpolation(aloneB.player, KP_INTERPOLATION_SINC);
    EXPECT_EQ(fromA, renderAll(aloneA.player));
    EXPECT_EQ(fromB, renderAll(aloneB.player));
}

// ---------------------------------------------------------------------------------------
// Seeking
// ---------------------------------------------------------------------------------------
TEST(KelpPlay, ASeekLandsExactlyWhereARenderFromTheStartIs)
{
    const std::vector<uint8_t> bytes = writeXm(twoTrackSong());
    Open whole(bytes);
    const std::vector<int16_t> all = renderAll(whole.player);
    Open open(bytes);
    const size_t taste = 3000;
    std::vector<int16_t> buffer(2 * taste);
    // Inside a block, at a block's start, backward, and forward from a place in the song.
    for (int64_t frame : {int64_t{12345}, int64_t{5 * 882}, int64_t{100}, int64_t{120000}, int64_t{60001}}) {
        ASSERT_EQ(kp_seek_frame(open.player, frame), KP_OK);
        ASSERT_EQ(kp_render_s16(open.player, buffer.data(), taste), taste);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), all.begin() + 2 * frame)) << "frame " << frame;
    }
    EXPECT_EQ(kp_seek_seconds(open.player, 1.5), KP_OK);
    kp_position position;
    kp_get_position(open.player, &position);
    // 1.5 s at 44100 Hz lands on frame 66150.
    EXPECT_EQ(position.frame, 66150);
    EXPECT_EQ(kp_seek_seconds(open.player, -1), KP_ERROR_ARGUMENT);
    // Far past the end, the seek still succeeds and leaves the player at the end, so nothing more
    // renders.
    EXPECT_EQ(kp_seek_frame(open.player, int64_t{1} << 40), KP_OK); // past the end: at the end
    EXPECT_EQ(kp_render_s16(open.player, buffer.data(), taste), 0u);
}

TEST(KelpPlay, ASeekToARowLandsOnItsFirstTick)
{
    Open open(writeXm(twoTrackSong()));
    ASSERT_EQ(kp_seek_order(open.player, 1, 4), KP_OK);
    kp_position position;
    ASSERT_EQ(kp_get_position(open.player, &position), KP_OK);
    EXPECT_EQ(position.order, 1);
    EXPECT_EQ(position.pattern, 1);
    EXPECT_EQ(position.row, 4);
    EXPECT_EQ(position.tick, 0);
    // Order 1 starts after 16 rows, so row 4 of it is 20 rows of 6 ticks of 882 frames: frame
    // 105840.
    EXPECT_EQ(position.frame, (16 + 4) * 6 * 882);
    // A pattern of 16 rows has no row 16, and a song of two orders has no order 2.
    EXPECT_EQ(kp_seek_order(open.player, 1, 16), KP_ERROR_ARGUMENT);
    EXPECT_EQ(kp_seek_order(open.player, 2, 0), KP_ERROR_ARGUMENT);
}

// ---------------------------------------------------------------------------------------
// The rate and the profile
// ---------------------------------------------------------------------------------------
TEST(KelpPlay, ANewRateKeepsThePlaceInTheSong)
{
    const std::vector<uint8_t> bytes = writeXm(twoTrackSong());
    Open at48(bytes);
    ASSERT_EQ(kp_set_rate(at48.player, 48000), KP_OK);
    EXPECT_EQ(kp_get_rate(at48.player), 48000);
    const std::vector<int16_t> all = renderAll(at48.player);
    EXPECT_EQ(kp_duration_frames(at48.player), static_cast<int64_t>(all.size() / 2));
    // The length in seconds stays close to the 44100 Hz length of 3.84 s, though the frame count
    // changes with the rate.
    EXPECT_NEAR(kp_duration_seconds(at48.player), 2 * 16 * 6 * 882 / 44100.0, 0.01);

    Open changed(bytes);
    std::vector<int16_t> second(2 * 44100);
    kp_render_s16(changed.player, second.data(), 44100); // one second at 44100 Hz
    ASSERT_EQ(kp_set_rate(changed.player, 48000), KP_OK);
    std::vector<int16_t> buffer(2 * 10000);
    ASSERT_EQ(kp_render_s16(changed.player, buffer.data(), 10000), 10000u);
    // After one second at 44100 Hz and a switch to 48000, the output continues where the 48000 Hz
    // render is after one second, at its frame 48000.
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), all.begin() + 2 * 48000));

    for (int rate : {0, 7999, 192001})
        EXPECT_EQ(kp_set_rate(changed.player, rate), KP_ERROR_ARGUMENT);
    EXPECT_EQ(kp_get_rate(changed.player), 48000);
}

TEST(KelpPlay, TheShowsProfilePlaysAsTheShowsPlayer)
{
    XmSong song = twoTrackSong();
    song.patterns[0].at(2, 0) = {97, 1, 0, 0, 0}; // a key-off: the profiles differ here
    const std::vector<uint8_t> bytes = writeXm(song);
    Open show(bytes), ft2(bytes);
    EXPECT_EQ(kp_get_profile(show.player), KP_PROFILE_FT2);
    ASSERT_EQ(kp_set_profile(show.player, KP_PROFILE_SHOW), KP_OK);
    EXPECT_EQ(kp_get_profile(show.player), KP_PROFILE_SHOW);
    EXPECT_EQ(kp_set_profile(show.player, 7), KP_ERROR_ARGUMENT);

    // Unlike the render test above, this module keeps its own loaded profile, and the player set
    // to KP_PROFILE_SHOW must match it over the first block.
    Module* module = loadBytes(bytes);
    ASSERT_NE(module, nullptr);
    Player own;
    ASSERT_TRUE(startOfflinePlayback(own, module));
    const int16_t* block = renderNextBlock(own);
    const std::vector<int16_t> expected(block, block + 2 * own.blockFrames);
    stopPlayback(own);
    freeModule(testPlayer(), module);
    std::vector<int16_t> buffer(expected.size());
    kp_render_s16(show.player, buffer.data(), buffer.size() / 2);
    EXPECT_EQ(buffer, expected);
    // The key-off added on row 2 makes the two profiles' whole renders differ.
    EXPECT_NE(renderAll(show.player), renderAll(ft2.player));
}

// ---------------------------------------------------------------------------------------
// The mix
// ---------------------------------------------------------------------------------------
TEST(KelpPlay, AMutedChannelIsSilentAndTheSongKeepsItsCourse)
{
    XmSong song = twoTrackSong();
    const std::vector<uint8_t> both = writeXm(song);
    // The unmuted song has track 1's cells cleared, so it is what the muted song should sound
    // like.
    for (XmPattern& pattern : song.patterns)
        for (int row = 0; row < pattern.rowCount; ++row)
            pattern.at(row, 1) = {};
    Open muted(both), without(writeXm(song));
    EXPECT_EQ(kp_set_mute(muted.player, 1, 1), KP_OK);
    EXPECT_EQ(kp_get_mute(muted.player, 1), 1);
    EXPECT_EQ(kp_get_mute(muted.player, 0), 0);
    EXPECT_EQ(renderAll(muted.player), renderAll(without.player));
    EXPECT_EQ(kp_set_mute(muted.player, 2, 1), KP_ERROR_ARGUMENT);
    EXPECT_EQ(kp_set_mute(muted.player, -1, 1), KP_ERROR_ARGUMENT);

    // Brought back, the channel sounds where it would have, from the next block the player
    // mixes (blocks of 884 frames at 44100 Hz).
    Open back(both), never(both);
    // 34 blocks of 884 frames are 30056 frames, so the unmute comes exactly at a block boundary.
    const size_t blocks = 34 * 884;
    std::vector<int16_t> buffer(2 * blocks);
    kp_set_mute(back.player, 1, 1);
    kp_render_s16(back.player, buffer.data(), blocks);
    // Both players advance the same amount. The audio is thrown away, and only the state reached
    // matters.
    kp_render_s16(never.player, buffer.data(), blocks);
    kp_set_mute(back.player, 1, 0);
    // Output after the unmute must match a player that was never muted, so the muted channel kept
    // its notes, envelopes and effects running while silent.
    EXPECT_EQ(renderAll(back.player), renderAll(never.player));
}

TEST(KelpPlay, GainScalesAndStereoSeparationNarrows)
{
    const std::vector<uint8_t> bytes = writeXm(twoTrackSong());
    Open plain(bytes), half(bytes), mono(bytes);
    EXPECT_EQ(kp_set_gain(half.player, 0.5), KP_OK);
    EXPECT_EQ(kp_get_gain(half.player), 0.5);
    EXPECT_EQ(kp_set_stereo_separation(mono.player, 0), KP_OK);
    const std::vector<float> full = renderFloats(plain.player, 50000);
    const std::vector<float> halved = renderFloats(half.player, 50000);
    const std::vector<float> narrowed = renderFloats(mono.player, 50000);
    ASSERT_EQ(halved.size(), full.size());
    double sideEnergy = 0;
    for (size_t i = 0; i < full.size(); i += 2) {
        // Halving is exact in binary floating point, so the halved render must equal the full one
        // exactly.
        EXPECT_EQ(halved[i], full[i] * 0.5f);
        EXPECT_EQ(narrowed[i], narrowed[i + 1]);
        // At separation 0, both sides carry the mean of the full left and right, within float
        // rounding.
        EXPECT_NEAR(narrowed[i], 0.5f * (full[i] + full[i + 1]), 1e-6f);
        // Sums |left − right| over the full render. Without a clear difference the mono check
        // would prove nothing.
        sideEnergy += std::fabs(full[i] - full[i + 1]);
    }
    EXPECT_GT(sideEnergy, 100.0); // the song is panned apart to begin with
    // -0.1 and 16.5 are refused. The tests accept 0.5 and 8.0.
    for (double gain : {-0.1, 16.5})
        EXPECT_EQ(kp_set_gain(plain.player, gain), KP_ERROR_ARGUMENT);
    for (int percent : {-1, 101})
        EXPECT_EQ(kp_set_stereo_separation(plain.player, percent), KP_ERROR_ARGUMENT);
    EXPECT_EQ(kp_get_stereo_separation(plain.player), 100);
}

TEST(KelpPlay, ClippedSamplesAndThePeakAreCounted)
{
    Open loud(writeXm(twoTrackSong()));
    kp_set_gain(loud.player, 8.0);
    renderAll(loud.player);
    EXPECT_GT(kp_clipped_samples(loud.player), 1000u);
    // At gain 8 the peak goes above full scale, 1.0, in the float level.
    EXPECT_GT(kp_peak(loud.player), 1.0);
    Open plain(writeXm(twoTrackSong()));
    renderAll(plain.player);
    EXPECT_EQ(kp_clipped_samples(plain.player), 0u);
    EXPECT_LT(kp_peak(plain.player), 1.0);
}

// A sine of 64 samples played at C-4 (about 131 frames a period at 44100 Hz): every
// interpolation gives a sine close to the ideal; only the coarsest strays by more than a
// few per cent.
TEST(KelpPlay, EveryInterpolationPlaysASineCloseToTheIdeal)
{
    XmSong song = twoTrackSong();
    song.channelCount = 1;
    for (XmPattern& pattern : song.patterns) {
        pattern = makeXmPattern(16, 1);
        pattern.at(0, 0) = {49, 1, 0, 0, 0};
    }
    // With the envelope cleared the level holds steady, so differences between renders come from
    // interpolation alone.
    song.instruments[0].volumeEnvelope = {};
    const std::vector<uint8_t> bytes = writeXm(song);
    const struct {
        int interpolation;
        double error; // the largest difference from the linear render, per cent of the peak
    } cases[] = {
        {KP_INTERPOLATION_NEAREST, 6.0}, {KP_INTERPOLATION_CUBIC, 0.5}, {KP_INTERPOLATION_SINC, 0.5}};
    Open linear(bytes);
    EXPECT_EQ(kp_get_interpolation(linear.player), KP_INTERPOLATION_LINEAR);
    const std::vector<float> reference = renderFloats(linear.player, 20000);
    float peak = 0;
    for (float v : reference)
        peak = std::max(peak, std::fabs(v));
    for (const auto& c : cases) {
        Open open(bytes);
        ASSERT_EQ(kp_set_interpolation(open.player, c.interpolation), KP_OK);
        EXPECT_EQ(kp_get_interpolation(open.player), c.interpolation);
        const std::vector<float> got = renderFloats(open.player, 20000);
        float largest = 0;
        for (size_t i = 0; i < got.size(); ++i)
            largest = std::max(largest, std::fabs(got[i] - reference[i]));
        // A difference of zero would mean the mode had no effect, so each mode must differ from
        // linear somewhat.
        EXPECT_GT(largest, 0.0f) << c.interpolation;
        // The limits are per cent of the linear render's peak: nearest may stray by up to 6, cubic
        // and sinc by under 0.5.
        EXPECT_LT(largest / peak * 100, c.error) << c.interpolation;
    }
    // Mode 4 is refused.
    EXPECT_EQ(kp_set_interpolation(linear.player, 4), KP_ERROR_ARGUMENT);
}

// ---------------------------------------------------------------------------------------
// Where the song is
// ---------------------------------------------------------------------------------------
TEST(KelpPlay, ChannelsTellTheirNoteInstrumentAndPitch)
{
    Open open(writeXm(twoTrackSong()));
    // Row 5 starts one row after track 1's G-4 on row 4, so both channels hold a note.
    kp_seek_order(open.player, 0, 5); // track 1's G-4 has played a row
    kp_channel_state state;
    ASSERT_EQ(kp_get_channel(open.player, 0, &state), KP_OK);
    EXPECT_EQ(state.active, 1);
    // Notes are reported one lower than the XM note byte: 49 gives 48 here, and 56 gives 55.
    EXPECT_EQ(state.note, 48); // C-4
    EXPECT_EQ(state.instrument, 1);
    EXPECT_EQ(state.sample, 1);
    // C-4 plays the sample at 8363 Hz under linear frequencies.
    EXPECT_NEAR(state.frequency, 8363, 1);
    // The channel reports the sample's own panning, 40.
    EXPECT_EQ(state.pan, 40);
    ASSERT_EQ(kp_get_channel(open.player, 1, &state), KP_OK);
    EXPECT_EQ(state.note, 55); // G-4
    EXPECT_EQ(state.instrument, 2);
    EXPECT_GT(state.volume, 0);
    // Channels are numbered from 0, so a two-channel song has no channel 2.
    EXPECT_EQ(kp_get_channel(open.player, 2, &state), KP_ERROR_ARGUMENT);

    Open fresh(writeXm(twoTrackSong()));
    ASSERT_EQ(kp_get_channel(fresh.player, 1, &state), KP_OK);
    EXPECT_EQ(state.active, 0);
    // Before any note, a channel is inactive with note -1.
    EXPECT_EQ(state.note, -1);
}

struct TickLog {
    std::vector<kp_position> ticks;
};

TEST(KelpPlay, TheTickCallbackSeesEveryTickWithItsPosition)
{
    Open open(writeXm(twoTrackSong()));
    TickLog log;
    ASSERT_EQ(kp_set_tick_callback(
                  open.player,
                  [](const kp_player* player, void* user) {
                      kp_position position;
                      kp_get_position(player, &position);
                      static_cast<TickLog*>(user)->ticks.push_back(position);
                  },
                  &log),
              KP_OK);
    renderAll(open.player);
    // Two orders × 16 rows × 6 ticks give 192 calls.
    ASSERT_EQ(log.ticks.size(), 2u * 16 * 6);
    for (size_t i = 0; i < log.ticks.size(); ++i) {
        // Call i sees tick i mod 6 and row i / 6 mod 16, order i / 96 (96 ticks an order), and
        // frame i × 882. So the callback runs at the start of each tick, with the position already
        // updated.
        EXPECT_EQ(log.ticks[i].tick, static_cast<int>(i % 6));
        EXPECT_EQ(log.ticks[i].row, static_cast<int>(i / 6 % 16));
        EXPECT_EQ(log.ticks[i].order, static_cast<int>(i / 96));
        EXPECT_EQ(log.ticks[i].frame, static_cast<int64_t>(i) * 882);
    }
    // With the callback cleared, a second full render after rewinding adds nothing to the log.
    kp_set_tick_callback(open.player, nullptr, nullptr);
    kp_seek_frame(open.player, 0);
    renderAll(open.player);
    EXPECT_EQ(log.ticks.size(), 2u * 16 * 6);
}

TEST(KelpPlay, TheModuleTellsItsNamesAndCounts)
{
    Open open(writeXm(twoTrackSong()));
    kp_module_info info;
    ASSERT_EQ(kp_get_module_info(open.player, &info), KP_OK);
    EXPECT_STREQ(info.title, "Side by side");
    EXPECT_STREQ(info.tracker, "kelp tests");
    // writeXm writes version 0x0104 unless a song sets otherwise.
    EXPECT_EQ(info.version, 0x0104);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.orders, 2);
    EXPECT_EQ(info.restart, 1);
    EXPECT_EQ(info.patterns, 2);
    EXPECT_EQ(info.instruments, 2);
    EXPECT_EQ(info.samples, 2);
    EXPECT_EQ(info.speed, 6);
    EXPECT_EQ(info.bpm, 125);
    EXPECT_EQ(info.linear_frequencies, 1);
    // Instruments and samples are numbered from 1. Out of range, names come back null and the
    // sample count comes back -1, as the checks below show.
    EXPECT_STREQ(kp_instrument_name(open.player, 2), "square");
    EXPECT_EQ(kp_instrument_samples(open.player, 2), 1);
    EXPECT_STREQ(kp_sample_name(open.player, 1, 1), "sine 64");
    EXPECT_EQ(kp_instrument_name(open.player, 3), nullptr);
    EXPECT_EQ(kp_instrument_samples(open.player, 0), -1);
    EXPECT_EQ(kp_sample_name(open.player, 1, 2), nullptr);
}

TEST(KelpPlay, ANullPlayerIsLeftAlone)
{
    // A null player is accepted everywhere. kp_close does nothing, queries return 0 or null, and
    // setters return KP_ERROR_ARGUMENT.
    kp_close(nullptr);
    int16_t frames[4];
    kp_position position;
    EXPECT_EQ(kp_render_s16(nullptr, frames, 2), 0u);
    EXPECT_EQ(kp_set_rate(nullptr, 44100), KP_ERROR_ARGUMENT);
    EXPECT_EQ(kp_seek_frame(nullptr, 0), KP_ERROR_ARGUMENT);
    EXPECT_EQ(kp_get_position(nullptr, &position), KP_ERROR_ARGUMENT);
    EXPECT_EQ(kp_duration_frames(nullptr), 0);
    EXPECT_EQ(kp_warning(nullptr), nullptr);
    EXPECT_EQ(kp_set_mute(nullptr, 0, 1), KP_ERROR_ARGUMENT);
}

TEST(KelpPlay, TellsItsVersion)
{
    // The compiled library and the header must agree on the version.
    EXPECT_EQ(kp_version(), static_cast<unsigned>(KP_VERSION));
    EXPECT_STREQ(kp_version_string(), "1.0.0");
}

} // namespace
