// Tests of tools/xmrender: the WAV it writes (format, length up to the song's first loop,
// --seconds), the --info lines, the failures (exit code, one line, no output file), the
// outputs it must never replace, its inputs (-- and standard input, pipes) and the signals
// that stop it.
#include "program_fixture.h"
#include "tools/xm_writer/xm_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string renderer = KELP_BINARY_DIR "/tools/xmrender/xmrender";
// Per process: CTest runs the tests of this file side by side.
const fs::path work = fs::temp_directory_path() / ("kelp_xmrender_test-" + std::to_string(getpid()));

// Every test starts with the folder in place and ends with it gone.
class WorkFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }
};
const ::testing::Environment* const workFolder = ::testing::AddGlobalTestEnvironment(new WorkFolder);

struct Result {
    int exitCode;
    std::string out; // stdout and stderr together
};

// Runs a shell command; its exit code and what it printed.
Result runShell(const std::string& command)
{
    Result result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.out += buffer;
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Result run(const std::string& arguments)
{
    return runShell(renderer + " " + arguments + " 2>&1");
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
    const Result result =
        run(KELP_SOURCE_DIR "/tests/xmrender/first_draft_song.xm --profile show -o " + wav.string());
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

// A line per tick and playing channel (track 1 plays nothing); the 64-sample loop wraps the
// position.
TEST(Xmrender, TracesEveryTickOfThePlayingChannels)
{
    const std::filesystem::path trace = work / "trace.txt";
    const Result result = run(writeSong() + " --seconds 0.05 --trace " + trace.string());
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const std::vector<uint8_t> bytes = readFile(trace);
    const std::string text(bytes.begin(), bytes.end());
    const std::string lines = text.substr(text.find("\n# order") + 1);
    EXPECT_EQ(lines, "# order row tick channel instrument sample frequency volume pan position\n"
                     "0 0 0 0 1 1 8363.000 64.00 128 0\n"
                     "0 0 1 0 1 1 8363.000 64.00 128 39\n"
                     "0 0 2 0 1 1 8363.000 64.00 128 14\n");
    EXPECT_EQ(text.rfind("# ", 0), 0u);
    EXPECT_NE(text.find("profile ft2"), std::string::npos);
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
                      FailureCase{"Directory", work.string(), 1, "Is a directory"},
                      FailureCase{"BadOption", "--loud", 2, "unknown option --loud"},
                      FailureCase{"UnknownProfile", "--profile it", 2, "--profile needs ft2 or show"},
                      FailureCase{"TraceAndWav",
                                  (work / "text.xm").string() + " --trace " + (work / "t.txt").string(), 2,
                                  "give either -o or --trace"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xmrender, UnwritableOutputLeavesNothing)
{
    const Result result = run(writeSong() + " -o " + (work / "no_such_dir" / "x.wav").string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("x.wav: "), std::string::npos) << result.out;
}

// ---------------------------------------------------------------------------------------
// Outputs that must never be replaced, odd inputs and options
// ---------------------------------------------------------------------------------------

// A folder of its own holding the song s.xm, a hard link to it, an existing taken.wav and a
// folder named folder.wav.
fs::path oddCaseFolder(const std::string& name)
{
    const fs::path folder = work / name;
    fs::remove_all(folder);
    fs::create_directories(folder / "folder.wav");
    fs::copy_file(writeSong(), folder / "s.xm");
    fs::create_hard_link(folder / "s.xm", folder / "link.xm");
    std::ofstream(folder / "taken.wav") << "the user's own file";
    return folder;
}

// Runs xmrender with the arguments (shell text, which may go on with more commands) from
// inside folder.
Result runIn(const fs::path& folder, const std::string& arguments)
{
    return runShell("cd '" + folder.string() + "' || exit 1; exec 2>&1; " + renderer + " " + arguments);
}

bool holdsWorkFiles(const fs::path& folder)
{
    for (const std::string& name : folderNames(folder))
        if (name.find(".part") != std::string::npos)
            return true;
    return false;
}

struct OddCase {
    const char* name;
    const char* arguments; // run inside the case's folder
    int exitCode;
    const char* message; // a part of the one line
};

class XmrenderOddCase : public ::testing::TestWithParam<OddCase> {};

TEST_P(XmrenderOddCase, OneLineAndNoFileChanged)
{
    const fs::path folder = oddCaseFolder(GetParam().name);
    const std::vector<uint8_t> song = readFile(folder / "s.xm");
    const std::vector<std::string> before = folderNames(folder);
    const Result result = runIn(folder, GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.out;
    EXPECT_NE(result.out.find(GetParam().message), std::string::npos) << result.out;
    const std::string beforeUsage = result.out.substr(0, result.out.find("Usage:"));
    EXPECT_EQ(std::count(beforeUsage.begin(), beforeUsage.end(), '\n'), 1) << result.out;
    EXPECT_EQ(readFile(folder / "s.xm"), song);
    EXPECT_EQ(readFile(folder / "taken.wav").size(), 19u);
    EXPECT_EQ(folderNames(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Xmrender, XmrenderOddCase,
    ::testing::Values(
        OddCase{"OutputIsTheSong", "s.xm -o s.xm", 2, "s.xm: is the song being rendered"},
        OddCase{"OutputIsTheSongEvenForced", "s.xm -o s.xm --force", 2, "is the song being rendered"},
        OddCase{"OutputIsTheSongSpeltOtherwise", "s.xm -o ./folder.wav/../s.xm", 2,
                "is the song being rendered"},
        OddCase{"OutputIsAHardLinkToTheSong", "s.xm --force -o link.xm", 2, "is the song being rendered"},
        OddCase{"OutputIsTheSongOnStandardInput", "- -o s.xm --force < s.xm", 2,
                "is the song being rendered"},
        OddCase{"OutputExists", "s.xm -o taken.wav", 2, "taken.wav: exists; add --force to replace it"},
        OddCase{"OutputIsAFolder", "s.xm --force -o folder.wav", 2, "folder.wav: is a folder"},
        OddCase{"EmptyOutputName", "s.xm -o ''", 2, "-o needs a file name"},
        OddCase{"EndlessInput", "/dev/zero -o new.wav", 1, "/dev/zero: not an XM module"},
        OddCase{"EmptyStandardInput", "- -o new.wav < /dev/null", 1, "-: not an XM module"},
        OddCase{"FullDisk", "s.xm --seconds 1 -o /dev/full", 1, "/dev/full: No space left on device"},
        OddCase{"OptionsEndAtDoubleDash", "-o new.wav -- --seconds", 1,
                "--seconds: No such file or directory"},
        OddCase{"DashedNameWithoutDoubleDash", "-dashed.xm -o new.wav", 2, "unknown option -dashed.xm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xmrender, ForceReplacesAnExistingOutputWithTheWholeRender)
{
    const fs::path folder = oddCaseFolder("Force");
    const std::vector<uint8_t> song = readFile(folder / "s.xm");
    const Result result = runIn(folder, "s.xm --seconds 1 --force -o taken.wav");
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const std::vector<uint8_t> wav = readFile(folder / "taken.wav");
    ASSERT_EQ(wav.size(), 44u + 44100 * 4);
    EXPECT_EQ(le32(wav, 40), 44100u * 4);
    EXPECT_EQ(readFile(folder / "s.xm"), song);
    EXPECT_FALSE(holdsWorkFiles(folder));
}

TEST(Xmrender, DoubleDashStandardInputAndPipesRenderTheSameSong)
{
    const fs::path folder = oddCaseFolder("Inputs");
    fs::copy_file(folder / "s.xm", folder / "-dashed.xm");
    ASSERT_EQ(runIn(folder, "s.xm -o file.wav").exitCode, 0);
    ASSERT_EQ(runIn(folder, "-o dashed.wav -- -dashed.xm").exitCode, 0);
    ASSERT_EQ(runIn(folder, "- -o stdin.wav < s.xm").exitCode, 0);
    ASSERT_EQ(runIn(folder, "- -o pipe.wav < /dev/null; cat s.xm | " + renderer + " - -o pipe.wav").exitCode,
              0);
    ASSERT_EQ(mkfifo((folder / "fifo.xm").c_str(), 0600), 0);
    ASSERT_EQ(runIn(folder, "fifo.xm -o fifo.wav & cat s.xm > fifo.xm; wait $!").exitCode, 0);
    const std::vector<uint8_t> expected = readFile(folder / "file.wav");
    ASSERT_GT(expected.size(), 44u);
    for (const char* name : {"dashed.wav", "stdin.wav", "pipe.wav", "fifo.wav"})
        EXPECT_EQ(readFile(folder / name), expected) << name;
}

// ---------------------------------------------------------------------------------------
// Signals
// ---------------------------------------------------------------------------------------

// Starts a 20-minute render in a folder of its own and waits until it is writing.
RunningProgram startLongRender(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(writeSong(), folder / "s.xm");
    RunningProgram program = startProgram(
        {renderer, (folder / "s.xm").string(), "--seconds", "1200", "-o", (folder / "long.wav").string()},
        work / (folder.filename().string() + ".log"));
    const bool writing = waitUntil(program, [&] {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(".long.wav.", 0) == 0 &&
                fs::file_size(entry.path()) > 44)
                return true;
        return false;
    });
    EXPECT_TRUE(writing) << programOutput(program);
    return program;
}

class XmrenderStopSignal : public ::testing::TestWithParam<int> {};

TEST_P(XmrenderStopSignal, LeavesAShorterCompleteWavAndNothingElse)
{
    const int signal = GetParam();
    const fs::path folder = work / ("signal" + std::to_string(signal));
    RunningProgram program = startLongRender(folder);
    ASSERT_EQ(kill(program.pid, signal), 0);
    EXPECT_EQ(waitForEnd(program), 128 + signal);
    EXPECT_NE(programOutput(program).find("stopped by SIG"), std::string::npos) << programOutput(program);
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"long.wav", "s.xm"}));
    const std::vector<uint8_t> wav = readFile(folder / "long.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(le32(wav, 40), wav.size() - 44);
    EXPECT_LT(wav.size(), 44u + 1200 * 44100 * 4);
}

INSTANTIATE_TEST_SUITE_P(Xmrender, XmrenderStopSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return signalName(info.param); });

// The first signal may already have ended the render cleanly when the second arrives; either
// way nothing half-written is left.
TEST(Xmrender, TheSameSignalTwiceLeavesNoPartialFile)
{
    const fs::path folder = work / "twice";
    RunningProgram program = startLongRender(folder);
    ASSERT_EQ(kill(program.pid, SIGINT), 0);
    waitUntilDelivered(program, SIGINT);
    kill(program.pid, SIGINT);
    EXPECT_EQ(waitForEnd(program), 128 + SIGINT);
    const std::vector<std::string> names = folderNames(folder);
    if (names.size() == 2) {
        EXPECT_EQ(names, (std::vector<std::string>{"long.wav", "s.xm"}));
        const std::vector<uint8_t> wav = readFile(folder / "long.wav");
        EXPECT_EQ(le32(wav, 40), wav.size() - 44);
    } else {
        EXPECT_EQ(names, (std::vector<std::string>{"s.xm"}));
    }
}

} // namespace
