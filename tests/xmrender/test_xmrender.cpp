// Tests of tools/xmrender: the WAV it writes (format, length up to the song's first loop,
// --seconds), the --info lines, and the failures (exit code, one line, no output file).
#include "tools/xm_writer/xm_writer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string renderer = KELP_BINARY_DIR "/tools/xmrender/xmrender";
const std::filesystem::path work = std::filesystem::temp_directory_path() / "kelp_xmrender_test";

struct Result {
    int exitCode;
    std::string out; // stdout and stderr together
};

Result run(const std::string& arguments)
{
    Result result{-1, {}};
    FILE* pipe = popen((renderer + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.out += buffer;
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Two orders of 8 rows, restart position 1: it first loops after 16 rows.
std::string writeSong()
{
    XmSong song;
    song.name = "Render Test";
    song.channelCount = 2;
    song.orders = {0, 1};
    song.restartPosition = 1;
    song.patterns = {makeXmPattern(8, 2), makeXmPattern(8, 2)};
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    XmInstrument& instrument = song.instruments.emplace_back();
    XmSample sample;
    for (int i = 0; i < 64; ++i)
        sample.pcm.push_back(i % 16 * 8 - 64);
    sample.loop = XmLoop::forward;
    sample.loopLength = 64;
    instrument.samples.push_back(sample);
    std::filesystem::create_directories(work);
    const std::string path = (work / "song.xm").string();
    EXPECT_TRUE(saveXm(song, path.c_str()));
    return path;
}

TEST(Xmrender, RendersUntilTheSongFirstLoops)
{
    const std::string song = writeSong();
    const std::filesystem::path wav = work / "out.wav";
    std::filesystem::remove(wav);
    const Result result = run(song + " -o " + wav.string());
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const std::vector<uint8_t> bytes = readFile(wav);
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 24), 44100u);
    EXPECT_EQ(bytes[22], 2);  // channels
    EXPECT_EQ(bytes[34], 16); // bits
    const uint32_t frames = le32(bytes, 40) / 4;
    EXPECT_EQ(frames, 16u * 6 * 882);
    EXPECT_EQ(bytes.size(), 44u + frames * 4);
    EXPECT_FALSE(std::filesystem::exists(work / "out.wav.part"));
}

// The show's first song, kept as a fixture: the player must go on rendering it byte for byte.
TEST(Xmrender, RendersTheFirstShowSongByteForByte)
{
    const std::filesystem::path wav = work / "first_draft.wav";
    const Result result = run(KELP_SOURCE_DIR "/tests/xmrender/first_draft_song.xm -o " + wav.string());
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const std::vector<uint8_t> bytes = readFile(wav);
    uint64_t hash = 0xcbf29ce484222325; // FNV-1a, 64 bits
    for (uint8_t byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3;
    EXPECT_EQ(bytes.size(), 20998700u);
    EXPECT_EQ(hash, 0xc45b406f27b18857u);
}

TEST(Xmrender, RendersTheSecondsAskedFor)
{
    const std::string song = writeSong();
    const std::filesystem::path wav = work / "seconds.wav";
    const Result result = run(song + " --seconds 2.5 -o " + wav.string());
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(le32(readFile(wav), 40) / 4, 110250u);
}

TEST(Xmrender, PrintsInfoLines)
{
    const Result result = run(writeSong() + " --info");
    ASSERT_EQ(result.exitCode, 0) << result.out;
    for (const char* line : {"Title: Render Test\n", "Channels: 2\n", "Orders: 2\n", "Patterns: 2\n",
                             "Instruments: 1\n", "Samples: 1\n", "Restart position: 1\n", "Speed: 6\n",
                             "BPM: 125\n", "Frequency table: linear\n", "Duration: 0:01.920\n", "Tracker: "})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << " in\n" << result.out;
}

struct FailureCase {
    const char* name;
    std::string input; // file given as the song
    int exitCode;
    const char* reason;
};

class XmrenderFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(XmrenderFailure, OneLineAndNoOutputFile)
{
    std::filesystem::create_directories(work);
    {
        std::ofstream(work / "text.xm") << "not a module at all";
        XmSong refused;
        refused.channelCount = 40;
        refused.orders = {0};
        saveXm(refused, (work / "refused.xm").string().c_str());
    }
    const std::filesystem::path wav = work / "failed.wav";
    std::filesystem::remove(wav);
    const Result result = run(GetParam().input + " -o " + wav.string());
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.out;
    EXPECT_NE(result.out.find(GetParam().reason), std::string::npos) << result.out;
    EXPECT_FALSE(std::filesystem::exists(wav));
    EXPECT_FALSE(std::filesystem::exists(work / "failed.wav.part"));
}

INSTANTIATE_TEST_SUITE_P(
    Xmrender, XmrenderFailure,
    ::testing::Values(FailureCase{"Missing", (work / "missing.xm").string(), 1, "missing.xm: "},
                      FailureCase{"NotAnXm", (work / "text.xm").string(), 1, "not an XM module"},
                      FailureCase{"Refused", (work / "refused.xm").string(), 1, "refused.xm: "},
                      FailureCase{"Directory", work.string(), 1, "kelp_xmrender_test: "},
                      FailureCase{"BadOption", "--loud", 2, "unknown option --loud"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xmrender, UnwritableOutputLeavesNothing)
{
    const Result result = run(writeSong() + " -o " + (work / "no_such_dir" / "x.wav").string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("x.wav: "), std::string::npos) << result.out;
}

} // namespace
