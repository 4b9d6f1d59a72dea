// Tests of the offline capture, run as the real program: determinism, the sound against the
// player's own rendering, scene switches on the frames where they are heard, the video path,
// the outputs it must not replace, names ffmpeg must read as files, and the stop signals.
#include "app/embedded_song.h"
#include "music/loader.h"
#include "music/mixer.h"
#include "music/playback.h"
#include "music/song_length.h"
#include "music/song_timeline.h"
#include "platform/platform.h"
#include "program_fixture.h"
#include "show/show_music.h"
#include "show/show_state.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kelpplay;

namespace {

// Its sample rate is the one frameHearing and the whole-pass test measure song times with.
Player& player = showPlayer(); // the show plays its song on it

namespace fs = std::filesystem;

constexpr int fps = 10; // rows last 120 ms, so every row is still seen
constexpr int width = 400;
constexpr int height = 250;
constexpr int audioRate = 44100;
// The first frame after the 3-second music start: frame time 3.0 is not past it.
constexpr int musicStartFrame = 31;
// The stereo sample frames before the music: 31 * 44100 / 10 = 136710, that is 4410 per video
// frame.
constexpr int64_t silentFrames = int64_t{musicStartFrame} * audioRate / fps;

// Removes anything left at the path from an earlier run but creates only its parent. Tests that
// need the folder itself create it.
fs::path scratch(const std::string& name)
{
    // Per process, so that test runs side by side never share a folder.
    fs::path path =
        fs::temp_directory_path() / ("kelpfinder-capture-tests-" + std::to_string(getpid())) / name;
    fs::remove_all(path);
    fs::create_directories(path.parent_path());
    return path;
}

// Returns the program's exit status as platformRunProcess reports it. The tests read 0 as success
// and 2 as a refused option.
int runKelpfinder(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), KELP_BINARY_DIR "/kelpfinder");
    return platformRunProcess(arguments);
}

int capture(const fs::path& out, double seconds, const std::string& size)
{
    return runKelpfinder({"--capture", out.string(), "--fps", std::to_string(fps), "--size", size,
                          "--seconds", std::to_string(seconds)});
}

// A missing file gives an empty vector, since the stream iterators then read nothing.
std::vector<unsigned char> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Skips the 44-byte WAV header and reads 16-bit little-endian samples, stereo interleaved. A
// trailing odd byte is dropped.
std::vector<int16_t> readWavSamples(const fs::path& path)
{
    std::vector<unsigned char> bytes = readBytes(path);
    std::vector<int16_t> samples;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2)
        samples.push_back(static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8));
    return samples;
}

struct Rgb {
    int r, g, b;
};

// A file that cannot be opened gives {-1, -1, -1}, which near() never accepts. PNG_FORMAT_RGB
// makes each pixel three bytes in rows from the top.
Rgb pixelOf(const fs::path& png, int x, int y)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png.c_str()))
        return {-1, -1, -1};
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// Six zero-padded digits: frame 7 is frame_000007.png, so the names sort in frame order.
fs::path framePath(const fs::path& folder, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", frame);
    return folder / name;
}

// A texel of the boot window's sizing gadget that shows the scene's base colour, on an odd
// row, which the scanline filter leaves alone. At 400 x 250 the pixel scale is 1.
Rgb baseColorIn(const fs::path& folder, int frame)
{
    // The pixel at (395, 243) in the 400 x 250 capture.
    return pixelOf(framePath(folder, frame), width - 5, height - 7);
}

Rgb byteColor(float r, float g, float b)
{
    auto byteOf = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return {byteOf(r), byteOf(g), byteOf(b)};
}

// Allows one step per channel for rounding between the float colour and the stored byte.
bool near(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// The song as the program loads it, rendered by the player on its own.
std::vector<int16_t> renderSong(double seconds)
{
    std::vector<int16_t> samples;
    Player offline;
    Module* module = loadEmbeddedSong();
    if (!module || !startOfflinePlayback(offline, module))
        return samples;
    for (int64_t done = 0; done < seconds * audioRate; done += offline.blockFrames) {
        const int16_t* pcm = renderNextBlock(offline);
        samples.insert(samples.end(), pcm, pcm + offline.blockFrames * 2);
    }
    stopPlayback(offline);
    freeEmbeddedSong(module);
    return samples;
}

// The first frame on which the show hears order `order` begin.
int frameHearing(int order)
{
    Module* module = loadEmbeddedSong();
    double heard = secondsUntilHeard(module, player.sampleRate, order, 0, 1, 60.0);
    freeEmbeddedSong(module);
    if (heard < 0)
        return -1;
    return static_cast<int>(std::ceil((static_cast<double>(musicStartFrame) / fps + heard) * fps - 1e-9));
}

// 36 s at 10 fps is 360 frames of 4410 stereo sample frames: 3175200 samples. The first 273420
// must be silent, and the next 20 s must equal the player's offline rendering sample for sample.
void expectSoundIsThePlayersOwn(const fs::path& folder)
{
    std::vector<int16_t> captured = readWavSamples(folder / "audio.wav");
    ASSERT_EQ(captured.size(), size_t{360} * audioRate / fps * 2);
    for (int64_t i = 0; i < silentFrames * 2; ++i)
        ASSERT_EQ(captured[i], 0) << "sample " << i << " before the music start";

    std::vector<int16_t> rendered = renderSong(20.0);
    ASSERT_GE(rendered.size(), size_t{20 * audioRate * 2});
    for (size_t i = 0; i < size_t{20 * audioRate * 2}; ++i)
        ASSERT_EQ(captured[silentFrames * 2 + i], rendered[i]) << "music sample " << i;
}

// The frame before the switch shows the old colour, the switch frame shows the flash, and 12
// frames (1.2 s) later the new colour shows. frame + 12 must stay inside the 360 frames captured.
void expectSwitchesWhereHeard(const fs::path& folder)
{
    struct Switch {
        int order;
        Rgb before, after;
    };
    const Switch switches[] = {
        {2, byteColor(0.0625f, 0.09375f, 0.1875f), byteColor(0.15625f, 0.21875f, 0.25f)},
        {4, byteColor(0.15625f, 0.21875f, 0.25f), byteColor(0.25f, 0.1875f, 0.21875f)},
    };
    for (const Switch& s : switches) {
        int frame = frameHearing(s.order);
        ASSERT_GT(frame, 0) << "order " << s.order << " not reached";
        ASSERT_LT(frame + 12, 360) << "order " << s.order << " past the capture";
        Rgb before = baseColorIn(folder, frame - 1);
        EXPECT_TRUE(near(before, s.before)) << "order " << s.order << " frame " << frame - 1 << ": "
                                            << before.r << "," << before.g << "," << before.b;
        // The switch's flash adds white for about 0.9 s; after it the window shows the colour.
        Rgb flashed = baseColorIn(folder, frame);
        EXPECT_GT(flashed.r + flashed.g + flashed.b, before.r + before.g + before.b + 200)
            << "order " << s.order << " frame " << frame << " shows no switch";
        Rgb after = baseColorIn(folder, frame + 12);
        EXPECT_TRUE(near(after, s.after)) << "order " << s.order << " frame " << frame + 12 << ": " << after.r
                                          << "," << after.g << "," << after.b;
    }
}

// One 36-second capture (drawing it is the slow part) serves both checks.
TEST(Capture, SoundAndScenesFollowThePlayer)
{
    // 36 s is long enough to reach both switches, and the 400 x 250 size gives the pixel scale
    // baseColorIn assumes.
    fs::path folder = scratch("long");
    ASSERT_EQ(capture(folder, 36.0, std::to_string(width) + "x" + std::to_string(height)), 0);
    {
        SCOPED_TRACE("the sound is the player's own rendering after the silent start");
        expectSoundIsThePlayersOwn(folder);
    }
    {
        SCOPED_TRACE("scene switches show on the frames where they are heard");
        expectSwitchesWhereHeard(folder);
    }
    fs::remove_all(folder);
}

// The two folders hold the same files, byte for byte, and as many as expected.
void expectSameFiles(const fs::path& first, const fs::path& second, std::ptrdiff_t expectedFiles)
{
    // Both counts must match, and every file of the first must have a twin of equal bytes.
    // Together these make the two sets of names the same.
    EXPECT_EQ(std::distance(fs::directory_iterator(first), fs::directory_iterator()), expectedFiles);
    EXPECT_EQ(std::distance(fs::directory_iterator(second), fs::directory_iterator()), expectedFiles);
    for (const auto& entry : fs::directory_iterator(first)) {
        fs::path twin = second / entry.path().filename();
        ASSERT_TRUE(fs::exists(twin)) << twin;
        EXPECT_EQ(readBytes(entry.path()), readBytes(twin)) << entry.path().filename();
    }
}

TEST(Capture, TwoCapturesOfTheSameSettingsAreIdentical)
{
    fs::path first = scratch("first"), second = scratch("second");
    // 4.5 s at 10 fps gives 45 frames.
    ASSERT_EQ(capture(first, 4.5, "160x100"), 0);
    ASSERT_EQ(capture(second, 4.5, "160x100"), 0);
    expectSameFiles(first, second, 45 + 1); // the frames and audio.wav
    fs::remove_all(first);
    fs::remove_all(second);
}

// A segment begun after the music start: the same frames as the whole capture and, sample
// for sample, the sound of exactly those frames.
TEST(Capture, ASegmentIsItsPartOfTheWholeCapture)
{
    fs::path whole = scratch("whole"), part = scratch("part");
    ASSERT_EQ(capture(whole, 4.5, "160x100"), 0);
    // Frames 37 to 40, ends included, give four frames. The sound must be exactly the whole
    // capture's samples from frame 37 up to the start of frame 41.
    ASSERT_EQ(runKelpfinder({"--capture", part.string(), "--fps", std::to_string(fps), "--size", "160x100",
                             "--seconds", "4.5", "--frames", "37:40"}),
              0);
    int frames = 0;
    for (const auto& entry : fs::directory_iterator(part)) {
        if (entry.path().filename() == "audio.wav")
            continue;
        EXPECT_EQ(readBytes(entry.path()), readBytes(whole / entry.path().filename())) << entry.path();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    const std::vector<int16_t> wholeSound = readWavSamples(whole / "audio.wav");
    const std::vector<int16_t> partSound = readWavSamples(part / "audio.wav");
    const size_t first = size_t{37} * audioRate / fps * 2, end = size_t{41} * audioRate / fps * 2;
    ASSERT_EQ(partSound.size(), end - first);
    EXPECT_TRUE(std::equal(partSound.begin(), partSound.end(), wholeSound.begin() + first));
    // A one-second capture has frames 0 to 9 only, so a segment from frame 10 must fail.
    EXPECT_NE(runKelpfinder({"--capture", scratch("late").string(), "--fps", std::to_string(fps), "--seconds",
                             "1", "--frames", "10:"}),
              0);
    fs::remove_all(whole);
    fs::remove_all(part);
}

// The script splits a capture into two segments, runs them with GNU parallel and joins them:
// the whole capture, file for file and byte for byte.
TEST(Capture, TwoSegmentsJoinedAreTheWholeCapture)
{
    // The test is skipped, not failed, without GNU parallel.
    if (std::system("command -v parallel > /dev/null") != 0)
        GTEST_SKIP() << "GNU parallel is not installed (tools/bootstrap.sh installs it)";
    fs::path whole = scratch("whole-pass"), joined = scratch("joined");
    ASSERT_EQ(capture(whole, 4.5, "160x100"), 0);
    ASSERT_EQ(platformRunProcess({KELP_SOURCE_DIR "/tools/capture_segments/capture_segments.sh", "--segments",
                                  "2", "--program", KELP_BINARY_DIR "/kelpfinder", joined.string(), "--",
                                  "--fps", std::to_string(fps), "--size", "160x100", "--seconds", "4.5"}),
              0);
    expectSameFiles(whole, joined, 45 + 1);
    fs::remove_all(whole);
    fs::remove_all(joined);
}

// The report goes to a .probe file beside the video and is left there. An ffprobe failure gives an
// empty string, so a search in it finds nothing.
std::string probe(const fs::path& video, const std::string& stream, const std::string& entries)
{
    fs::path report = video.string() + ".probe";
    std::string command =
        "ffprobe -v error -select_streams " + stream + " -count_frames -show_entries stream=" + entries +
        " -of default=noprint_wrappers=1 '" + video.string() + "' > '" + report.string() + "'";
    if (std::system(command.c_str()) != 0)
        return "";
    std::vector<unsigned char> text = readBytes(report);
    return std::string(text.begin(), text.end());
}

// Frames a second apart skip most rows, order 1's first among them: the pass still ends
// exactly where the song is heard back at it, the frame that hears it left to the next pass.
TEST(Capture, AWholePassAtOneFrameASecondEnds)
{
    const fs::path folder = scratch("one-fps");
    // Without --seconds the capture runs one whole pass of the song.
    ASSERT_EQ(runKelpfinder({"--capture", folder.string(), "--fps", "1", "--size", "160x100"}), 0);
    Module* module = loadEmbeddedSong();
    const double pass = secondsUntilHeard(module, player.sampleRate, 1, 0, 2, longestSongSeconds);
    freeEmbeddedSong(module);
    ASSERT_GT(pass, 0.0);
    // Every folder entry except audio.wav is a frame.
    const auto frames =
        std::distance(fs::directory_iterator(folder), fs::directory_iterator{}) - 1; // audio.wav
    EXPECT_EQ(static_cast<double>(frames), std::ceil(musicStartSeconds(1) + pass));
}

TEST(Capture, BadOptionsFailBeforeAnyWork)
{
    fs::path out = scratch("never");
    // Each refused option must exit with 2 and leave nothing behind, which the two checks below
    // the calls confirm.
    EXPECT_EQ(runKelpfinder({"--capture", out.string(), "--fps", "0"}), 2);
    EXPECT_EQ(runKelpfinder({"--capture", out.string(), "--size", "7681x100"}), 2);
    EXPECT_EQ(runKelpfinder({"--capture", "/proc/kelpfinder-frames"}), 2);
    EXPECT_EQ(runKelpfinder({"--capture", out.string() + ".avi"}), 2);
    EXPECT_EQ(runKelpfinder({"--capture", out.string() + ".mp4", "--size", "161x101"}), 2);
    EXPECT_EQ(runKelpfinder({"--capture", out.string(), "--seconds", "1e300"}), 2);
    EXPECT_EQ(runKelpfinder({"--capture", ""}), 2);
    EXPECT_FALSE(fs::exists(out / "audio.wav"));
    EXPECT_FALSE(fs::exists(out.string() + ".avi"));
}

// audio.wav sorts ahead of every frame_ name; with no frames the list is only audio.wav.
std::vector<std::string> frameFolder(int frames)
{
    std::vector<std::string> names = {"audio.wav"};
    for (int frame = 0; frame < frames; ++frame)
        names.push_back(framePath("", frame).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A WAV whose header matches its size, with the sound of `frames` frames at the test's fps.
void expectWholeWav(const fs::path& wav, int frames)
{
    std::vector<unsigned char> bytes = readBytes(wav);
    ASSERT_GE(bytes.size(), 44u) << wav;
    auto le32 = [&](size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
               static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(le32(4), bytes.size() - 8);
    EXPECT_EQ(le32(40), bytes.size() - 44);
    EXPECT_EQ(bytes.size() - 44, static_cast<size_t>(frames) * audioRate / fps * 4);
}

// The first capture leaves 10 frames. The refused 0.5 s capture must exit with 2 and change
// nothing. The forced one must leave exactly 5 frames, so frames 5 to 9 of the earlier capture
// have to go, while the user's notes.txt stays.
TEST(Capture, AFolderWithAnEarlierCaptureIsReplacedOnlyWithForce)
{
    const fs::path folder = scratch("again");
    ASSERT_EQ(capture(folder, 1.0, "160x100"), 0);
    std::ofstream(folder / "notes.txt") << "the user's notes";
    const std::vector<unsigned char> earlierSound = readBytes(folder / "audio.wav");
    const std::vector<std::string> earlier = folderNames(folder);

    EXPECT_EQ(capture(folder, 0.5, "160x100"), 2);
    EXPECT_EQ(folderNames(folder), earlier);
    EXPECT_EQ(readBytes(folder / "audio.wav"), earlierSound);

    EXPECT_EQ(runKelpfinder({"--capture", folder.string(), "--fps", std::to_string(fps), "--size", "160x100",
                             "--seconds", "0.5", "--force"}),
              0);
    std::vector<std::string> expected = frameFolder(5);
    expected.push_back("notes.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderNames(folder), expected);
    expectWholeWav(folder / "audio.wav", 5);
    fs::remove_all(folder);
}

// Starts a ten-minute capture into folder and waits until it has stored its first frames.
RunningProgram startLongCapture(const fs::path& output, const fs::path& log, bool video)
{
    RunningProgram program =
        startProgram({KELP_BINARY_DIR "/kelpfinder", "--capture", output.string(), "--fps",
                      std::to_string(fps), "--size", "160x100", "--seconds", "600"},
                     log);
    const bool working = waitUntil(program, [&] {
        return video ? programOutput(program).find("capturing: frame") != std::string::npos
                     : fs::exists(framePath(output, 3));
    });
    EXPECT_TRUE(working) << programOutput(program);
    return program;
}

// The frames stored before the stop, counted from the folder.
int storedFrames(const fs::path& folder)
{
    // Counts from frame 0 up to the first missing name, so a gap ends the count.
    int frames = 0;
    while (fs::exists(framePath(folder, frames)))
        ++frames;
    return frames;
}

class CaptureStopSignal : public ::testing::TestWithParam<int> {};

// The exit status must be 128 plus the signal. The folder must then hold only whole frames and a
// WAV sized for exactly those frames.
TEST_P(CaptureStopSignal, KeepsWholeFramesAndTheirSoundAndNothingElse)
{
    const int signal = GetParam();
    const fs::path folder = scratch("stopped-" + signalName(signal));
    RunningProgram program = startLongCapture(folder, folder.string() + ".log", false);
    ASSERT_EQ(kill(program.pid, signal), 0);
    EXPECT_EQ(waitForEnd(program), 128 + signal) << programOutput(program);
    EXPECT_NE(programOutput(program).find("stopped early; wrote"), std::string::npos)
        << programOutput(program);
    const int frames = storedFrames(folder);
    EXPECT_GE(frames, 4);
    EXPECT_EQ(folderNames(folder), frameFolder(frames));
    expectWholeWav(folder / "audio.wav", frames);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Capture, CaptureStopSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return signalName(info.param); });

TEST(Capture, ASignalAtTheStartEndsItWithNothingHalfWritten)
{
    // The signal may arrive before the folder exists. If it does exist, it must be empty or hold a
    // complete set of frames and their sound.
    const fs::path folder = scratch("stopped-at-once");
    RunningProgram program = startProgram({KELP_BINARY_DIR "/kelpfinder", "--capture", folder.string(),
                                           "--size", "160x100", "--seconds", "600"},
                                          folder.string() + ".log");
    ASSERT_EQ(kill(program.pid, SIGTERM), 0);
    EXPECT_EQ(waitForEnd(program), 128 + SIGTERM) << programOutput(program);
    if (fs::exists(folder)) {
        const int frames = storedFrames(folder);
        EXPECT_EQ(folderNames(folder), frames ? frameFolder(frames) : std::vector<std::string>{});
    }
    fs::remove_all(folder);
}

TEST(Capture, AStoppedVideoIsAShorterValidVideoAndTheOnlyFile)
{
    if (!platformProgramExists("ffmpeg") || !platformProgramExists("ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed; the video path is not tried";
    const fs::path folder = scratch("stopped-video");
    fs::create_directories(folder);
    const fs::path video = folder / "show.mp4";
    RunningProgram program = startLongCapture(video, folder.string() + ".log", true);
    ASSERT_EQ(kill(program.pid, SIGTERM), 0);
    EXPECT_EQ(waitForEnd(program), 128 + SIGTERM) << programOutput(program);
    // The names are checked before probe runs, since probe writes its .probe report into this
    // folder.
    EXPECT_EQ(folderNames(folder), std::vector<std::string>{"show.mp4"});
    const std::string picture = probe(video, "v:0", "nb_read_frames");
    EXPECT_NE(picture.find("nb_read_frames="), std::string::npos) << picture;
    EXPECT_EQ(picture.find("nb_read_frames=0\n"), std::string::npos) << picture;
    EXPECT_NE(probe(video, "a:0", "codec_name").find("codec_name=aac"), std::string::npos);
    fs::remove_all(folder);
}

// The first signal starts the orderly end; the second, once the first is taken, ends the
// capture at once. Either way only whole files carry the output's names.
TEST(Capture, TheSameSignalTwiceLeavesNoPartialFile)
{
    if (!platformProgramExists("ffmpeg") || !platformProgramExists("ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed; the video path is not tried";
    const fs::path folder = scratch("stopped-twice");
    fs::create_directories(folder);
    const fs::path video = folder / "show.mp4";
    RunningProgram program = startLongCapture(video, folder.string() + ".log", true);
    ASSERT_EQ(kill(program.pid, SIGINT), 0);
    // The second signal is sent only once the first has been taken, and its result is not checked.
    // An empty folder is also accepted.
    waitUntilDelivered(program, SIGINT);
    kill(program.pid, SIGINT);
    EXPECT_EQ(waitForEnd(program), 128 + SIGINT) << programOutput(program);
    const std::vector<std::string> names = folderNames(folder);
    if (names.empty())
        return;
    EXPECT_EQ(names, std::vector<std::string>{"show.mp4"});
    EXPECT_NE(probe(video, "v:0", "nb_read_frames").find("nb_read_frames="), std::string::npos);
    fs::remove_all(folder);
}

TEST(Capture, VideoThroughFfmpeg)
{
    if (!platformProgramExists("ffmpeg") || !platformProgramExists("ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed; the video path is not tried";
    fs::path video = scratch("show.mp4");
    ASSERT_EQ(
        runKelpfinder({"--capture", video.string(), "--fps", "25", "--size", "320x180", "--seconds", "4"}),
        0);
    // 4 s at 25 fps gives 100 frames.
    std::string picture = probe(video, "v:0", "codec_name,width,height,r_frame_rate,nb_read_frames,pix_fmt");
    EXPECT_NE(picture.find("codec_name=h264"), std::string::npos) << picture;
    EXPECT_NE(picture.find("width=320"), std::string::npos) << picture;
    EXPECT_NE(picture.find("height=180"), std::string::npos) << picture;
    EXPECT_NE(picture.find("r_frame_rate=25/1"), std::string::npos) << picture;
    EXPECT_NE(picture.find("nb_read_frames=100"), std::string::npos) << picture;
    EXPECT_NE(picture.find("pix_fmt=yuv420p"), std::string::npos) << picture;
    std::string sound = probe(video, "a:0", "codec_name,sample_rate,channels");
    EXPECT_NE(sound.find("codec_name=aac"), std::string::npos) << sound;
    EXPECT_NE(sound.find("sample_rate=44100"), std::string::npos) << sound;
    // Only the finished video is left: no work files beside it.
    int files = 0;
    // Counts names that begin with show.mp4 beside the video, leaving out the probe reports.
    for (const auto& entry : fs::directory_iterator(video.parent_path()))
        files += entry.path().filename().string().rfind("show.mp4", 0) == 0 &&
                 entry.path().extension() != ".probe";
    EXPECT_EQ(files, 1);
}

// Names given as the user types them, relative to the current folder: a leading dash, a
// colon, a percent sign. ffmpeg must see each as a file, not an option, a protocol or a
// pattern.
TEST(Capture, VideoNamesAreOnlyEverFiles)
{
    if (!platformProgramExists("ffmpeg") || !platformProgramExists("ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed; the video path is not tried";
    const fs::path folder = scratch("names");
    fs::create_directories(folder);
    const fs::path before = fs::current_path();
    // The names are given relative to the current folder. EXPECT rather than ASSERT in the loop
    // lets the old folder always be restored.
    fs::current_path(folder);
    const std::vector<std::string> names = {"-dash.mp4", "50%d.mkv", "take:1.mp4"};
    for (const std::string& name : names)
        EXPECT_EQ(runKelpfinder({"--capture", name, "--fps", "10", "--size", "160x100", "--seconds", "0.5"}),
                  0)
            << name;
    fs::current_path(before);
    // The names are listed in sorted order: the dash sorts before the digit and the digit before
    // the letter.
    EXPECT_EQ(folderNames(folder), names);
    for (const std::string& name : names)
        EXPECT_NE(probe(folder / name, "v:0", "nb_read_frames").find("nb_read_frames=5"), std::string::npos)
            << name;
    fs::remove_all(folder);
}

TEST(Capture, AnExistingVideoIsReplacedOnlyWithForce)
{
    if (!platformProgramExists("ffmpeg") || !platformProgramExists("ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed; the video path is not tried";
    const fs::path folder = scratch("existing-video");
    fs::create_directories(folder);
    const fs::path video = folder / "show.webm";
    // The user's file is 16 bytes, the size checked after the refused run.
    std::ofstream(video) << "the user's video";
    const std::vector<std::string> arguments = {"--capture", video.string(), "--fps",     "10",
                                                "--size",    "160x100",      "--seconds", "0.5"};
    EXPECT_EQ(runKelpfinder(arguments), 2);
    EXPECT_EQ(fs::file_size(video), 16u);
    std::vector<std::string> forced = arguments;
    forced.push_back("--force");
    EXPECT_EQ(runKelpfinder(forced), 0);
    EXPECT_EQ(folderNames(folder), std::vector<std::string>{"show.webm"});
    // The forced run replaces the file with a real video whose codec follows the .webm name.
    EXPECT_NE(probe(video, "v:0", "codec_name").find("codec_name=vp9"), std::string::npos);
    fs::remove_all(folder);
}

} // namespace
