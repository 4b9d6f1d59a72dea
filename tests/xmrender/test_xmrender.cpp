// Tests of tools/xmrender: the WAV it writes (format, length up to the song's first loop,
// --seconds), the other formats and the stream on standard output, the options that shape
// the sound, the --info lines, the failures (exit code, one line, no output file), files cut
// short, the outputs it must never replace, its inputs (-- and standard input, pipes) and the
// signals that stop it.
#include "program_fixture.h"
#include "tools/xm_writer/xm_writer.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cmath>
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

uint16_t le16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The samples of a 16-bit WAV of the canonical 44-byte header.
std::vector<int16_t> wavSamples(const std::vector<uint8_t>& wav)
{
    std::vector<int16_t> samples;
    for (size_t at = 44; at + 1 < wav.size(); at += 2)
        samples.push_back(static_cast<int16_t>(le16(wav, at)));
    return samples;
}

// Renders the song with the arguments into work/NAME and returns the file's bytes (empty
// when the render failed).
std::vector<uint8_t> renderFile(const std::string& song, const std::string& arguments,
                                const std::string& name)
{
    const fs::path out = work / name;
    const Result result = run(song + " " + arguments + " --force -o " + out.string());
    EXPECT_EQ(result.exitCode, 0) << arguments << ": " << result.out;
    return result.exitCode == 0 ? readFile(out) : std::vector<uint8_t>{};
}

// Two orders of 8 rows, restart position 1: it first loops after 16 rows. Channel 1 plays a
// looped sample; channel 2 is silent.
XmSong testSong()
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
    return song;
}

std::string saveSong(const XmSong& song, const std::string& name)
{
    std::filesystem::create_directories(work);
    const std::string path = (work / name).string();
    EXPECT_TRUE(saveXm(song, path.c_str()));
    return path;
}

std::string writeSong()
{
    return saveSong(testSong(), "song.xm");
}

// The test song with channel 2 playing too, a fifth higher and panned hard left.
std::string writeTwoTrackSong()
{
    XmSong song = testSong();
    song.patterns[0].at(0, 1) = {56, 1, 0, 8, 0x00};
    return saveSong(song, "two_tracks.xm");
}

// The frames of the test song up to its first loop: 16 rows of 6 ticks of 882 frames.
constexpr uint32_t songFrames = 16 * 6 * 882;
constexpr uint32_t rowFrames = 6 * 882;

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
    EXPECT_EQ(frames, songFrames);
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

// A --start trace is the whole trace from that row on, line for line: the start is reached by
// playing the song there.
TEST(Xmrender, TraceFromAStartIsTheWholeTraceFromThatRow)
{
    const std::string song = writeSong();
    auto traceLines = [&](const std::string& arguments) {
        const Result result = runShell(renderer + " " + song + " " + arguments + " --trace - 2>/dev/null");
        EXPECT_EQ(result.exitCode, 0) << arguments;
        return result.out.substr(result.out.find("\n# order") + 1);
    };
    const std::string whole = traceLines("");
    const std::string fromStart = traceLines("--start 1:2");
    const size_t row = whole.find("\n1 2 0 ");
    ASSERT_NE(row, std::string::npos) << whole;
    EXPECT_EQ(fromStart.substr(fromStart.find('\n') + 1), whole.substr(row + 1));
}

// ---------------------------------------------------------------------------------------
// Formats
// ---------------------------------------------------------------------------------------
struct SoundFile {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// A FLAC or Ogg file read back with libsndfile.
SoundFile readSoundFile(const fs::path& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    if (!file)
        return {};
    SoundFile sound{info.samplerate, info.channels, {}};
    sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
    EXPECT_EQ(sf_readf_short(file, sound.samples.data(), info.frames), info.frames);
    sf_close(file);
    return sound;
}

double rms(const std::vector<int16_t>& samples)
{
    double sum = 0;
    for (int16_t sample : samples)
        sum += double(sample) * sample;
    return std::sqrt(sum / std::max<size_t>(samples.size(), 1));
}

TEST(Xmrender, FloatWavHoldsTheSameSoundUnclipped)
{
    const std::string song = writeSong();
    const std::vector<int16_t> pcm = wavSamples(renderFile(song, "", "pcm.wav"));
    const std::vector<uint8_t> wav = renderFile(song, "--float", "float.wav");
    ASSERT_EQ(wav.size(), 58u + songFrames * 8);
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(le16(wav, 20), 3); // IEEE float
    EXPECT_EQ(le32(wav, 24), 44100u);
    EXPECT_EQ(le16(wav, 34), 32);
    EXPECT_EQ(std::string(wav.begin() + 38, wav.begin() + 42), "fact");
    EXPECT_EQ(le32(wav, 46), songFrames);
    EXPECT_EQ(le32(wav, 54), songFrames * 8);
    ASSERT_EQ(pcm.size(), 2u * songFrames);
    for (size_t i = 0; i < pcm.size(); ++i) {
        const uint32_t bits = le32(wav, 58 + 4 * i);
        float value = 0;
        std::memcpy(&value, &bits, 4);
        ASSERT_EQ(std::nearbyint(value * 32768), pcm[i]) << "sample " << i;
    }
}

TEST(Xmrender, RawIsTheWavsSamplesWithoutAHeader)
{
    const std::string song = writeSong();
    const std::vector<uint8_t> wav = renderFile(song, "--rate 22050", "pcm.wav");
    const std::vector<uint8_t> raw = renderFile(song, "--rate 22050", "pcm.raw");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(raw, std::vector<uint8_t>(wav.begin() + 44, wav.end()));
}

TEST(Xmrender, FlacHoldsTheWavsSamples)
{
    const std::string song = writeTwoTrackSong();
    const std::vector<int16_t> pcm = wavSamples(renderFile(song, "--rate 48000", "pcm.wav"));
    renderFile(song, "--rate 48000", "song.flac");
    const SoundFile flac = readSoundFile(work / "song.flac");
    EXPECT_EQ(flac.rate, 48000);
    EXPECT_EQ(flac.channels, 2);
    EXPECT_EQ(flac.samples, pcm);
}

// Lossy, so only its length and its level are the WAV's.
TEST(Xmrender, OggVorbisHoldsTheSongsLengthAndLevel)
{
    const std::string song = writeTwoTrackSong();
    const std::vector<int16_t> pcm = wavSamples(renderFile(song, "", "pcm.wav"));
    renderFile(song, "", "song.ogg");
    const SoundFile ogg = readSoundFile(work / "song.ogg");
    EXPECT_EQ(ogg.rate, 44100);
    EXPECT_EQ(ogg.channels, 2);
    EXPECT_EQ(ogg.samples.size(), pcm.size());
    EXPECT_NEAR(rms(ogg.samples), rms(pcm), 0.1 * rms(pcm));
}

struct StreamCase {
    const char* name;
    const char* arguments;
    const char* output; // where xmrender writes; its standard output goes through a pipe
};

class XmrenderStream : public ::testing::TestWithParam<StreamCase> {};

// Through a pipe nothing can be written twice: the header must give the length that follows
// from its first byte, whatever sets it, and the sound is the file's.
TEST_P(XmrenderStream, HeaderGivesTheExactLengthAndTheSoundIsTheFiles)
{
    const std::string song = writeSong();
    const std::vector<uint8_t> file = renderFile(song, GetParam().arguments, "file.wav");
    const fs::path streamed = work / "streamed.wav";
    runShell(renderer + " " + song + " " + GetParam().arguments + " -o " + GetParam().output +
             " 2>/dev/null | cat > " + streamed.string());
    const std::vector<uint8_t> stream = readFile(streamed);
    ASSERT_GT(stream.size(), 44u);
    const size_t dataSizeAt = le16(stream, 20) == 3 ? 54 : 40;
    EXPECT_EQ(le32(stream, 4), stream.size() - 8);
    EXPECT_EQ(le32(stream, dataSizeAt), stream.size() - dataSizeAt - 4);
    EXPECT_EQ(stream, file);
}

INSTANTIATE_TEST_SUITE_P(
    Xmrender, XmrenderStream,
    ::testing::Values(StreamCase{"WholeSong", "", "-"}, StreamCase{"Loops", "--loops 2", "-"},
                      StreamCase{"Seconds", "--seconds 1.5", "-"},
                      StreamCase{"SecondsPlayOnPastTheLoop", "--seconds 3", "-"},
                      StreamCase{"LoopsEndBeforeTheSeconds", "--seconds 100 --loops 1", "-"},
                      StreamCase{"Start", "--start 1:4", "-"},
                      StreamCase{"FloatAtAnotherRate", "--float --rate 22050 --loops 1", "-"},
                      StreamCase{"DeviceThatCannotSeek", "--loops 1", "/dev/stdout"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The options that shape the render
// ---------------------------------------------------------------------------------------
TEST(Xmrender, RateSetsTheWavsRateAndTheFramesOfEachTick)
{
    const std::string song = writeSong();
    for (uint32_t rate : {8000u, 48000u, 192000u}) {
        const std::vector<uint8_t> wav = renderFile(song, "--rate " + std::to_string(rate), "rate.wav");
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(le32(wav, 24), rate);
        EXPECT_EQ(le32(wav, 28), rate * 4);
        EXPECT_EQ(le32(wav, 40) / 4, 16 * 6 * rate / 50) << rate; // a tick is 2.5 / 125 s
    }
}

TEST(Xmrender, GainScalesEverySample)
{
    const std::string song = writeSong();
    const std::vector<uint8_t> plain = renderFile(song, "--float", "plain.wav");
    const std::vector<uint8_t> quieter = renderFile(song, "--float --gain -6", "quieter.wav");
    ASSERT_EQ(quieter.size(), plain.size());
    const float factor = static_cast<float>(std::pow(10.0, -6.0 / 20));
    for (size_t at = 58; at < plain.size(); at += 4) {
        float a = 0;
        float b = 0;
        const uint32_t bitsA = le32(plain, at);
        const uint32_t bitsB = le32(quieter, at);
        std::memcpy(&a, &bitsA, 4);
        std::memcpy(&b, &bitsB, 4);
        ASSERT_NEAR(b, a * factor, 1e-6) << "byte " << at;
    }
}

TEST(Xmrender, StereoSeparationNarrowsTheSoundToMono)
{
    const std::string song = writeTwoTrackSong();
    auto sideLevel = [&](const std::string& arguments) {
        const std::vector<int16_t> samples = wavSamples(renderFile(song, arguments, "stereo.wav"));
        double side = 0;
        for (size_t i = 0; i + 1 < samples.size(); i += 2)
            side += std::abs(samples[i] - samples[i + 1]);
        return side;
    };
    const double full = sideLevel("");
    const double half = sideLevel("--stereo 50");
    EXPECT_GT(full, 0);
    EXPECT_NEAR(half, full / 2, full * 0.01);
    EXPECT_EQ(sideLevel("--stereo 0"), 0);
}

TEST(Xmrender, EachInterpolationRendersTheSongItsOwnWay)
{
    const std::string song = writeSong();
    const std::vector<uint8_t> linear = renderFile(song, "", "linear.wav");
    EXPECT_EQ(renderFile(song, "--interpolation linear", "linear_named.wav"), linear);
    for (const char* kind : {"nearest", "cubic", "sinc"}) {
        const std::vector<uint8_t> other =
            renderFile(song, std::string("--interpolation ") + kind, "other.wav");
        EXPECT_EQ(other.size(), linear.size()) << kind;
        EXPECT_NE(other, linear) << kind;
    }
}

// The first pass, then the song again from where it loops (order 1, 8 rows) for each loop.
TEST(Xmrender, LoopsPlayTheSongOnFromWhereItLoops)
{
    const std::string song = writeSong();
    const std::vector<uint8_t> once = renderFile(song, "", "once.wav");
    for (uint32_t loops : {1u, 2u}) {
        const std::vector<uint8_t> looped =
            renderFile(song, "--loops " + std::to_string(loops), "looped.wav");
        ASSERT_EQ(le32(looped, 40) / 4, songFrames + loops * 8 * rowFrames) << loops;
        EXPECT_TRUE(std::equal(once.begin() + 44, once.end(), looped.begin() + 44)) << loops;
    }
}

TEST(Xmrender, StartRendersTheSongFromThatRowOn)
{
    const std::string song = writeSong();
    const std::vector<uint8_t> whole = renderFile(song, "", "whole.wav");
    for (const auto& [start, row] : {std::pair{"1", 8u}, std::pair{"1:4", 12u}, std::pair{"0:3", 3u}}) {
        const std::vector<uint8_t> part = renderFile(song, std::string("--start ") + start, "part.wav");
        EXPECT_EQ(std::vector<uint8_t>(part.begin() + 44, part.end()),
                  std::vector<uint8_t>(whole.begin() + 44 + row * rowFrames * 4, whole.end()))
            << start;
    }
}

// Mixing adds the channels: what each channel gives alone adds up to the whole, and muting
// one leaves the other alone.
TEST(Xmrender, MuteAndSoloChooseTheChannelsHeard)
{
    const std::string song = writeTwoTrackSong();
    const std::vector<int16_t> both = wavSamples(renderFile(song, "", "both.wav"));
    const std::vector<int16_t> first = wavSamples(renderFile(song, "--solo 1", "first.wav"));
    const std::vector<int16_t> second = wavSamples(renderFile(song, "--solo 2", "second.wav"));
    EXPECT_EQ(wavSamples(renderFile(song, "--mute 2", "muted.wav")), first);
    EXPECT_EQ(wavSamples(renderFile(song, "--mute 1", "muted.wav")), second);
    EXPECT_EQ(wavSamples(renderFile(song, "--solo 1-2 --mute 1", "muted.wav")), second);
    EXPECT_EQ(rms(wavSamples(renderFile(song, "--mute 1,2", "muted.wav"))), 0);
    ASSERT_EQ(first.size(), both.size());
    ASSERT_EQ(second.size(), both.size());
    EXPECT_GT(rms(first), 0);
    EXPECT_GT(rms(second), 0);
    for (size_t i = 0; i < both.size(); ++i)
        ASSERT_NEAR(first[i] + second[i], both[i], 1) << "sample " << i;
}

// The line names the gain that keeps every sample in, and that gain does.
TEST(Xmrender, ReportsClippedSamplesWithTheGainThatKeepsThemIn)
{
    const std::string song = writeSong();
    const fs::path wav = work / "loud.wav";
    EXPECT_EQ(run(song + " --force -o " + wav.string()).out, "");
    const Result loud = run(song + " --gain 24 --force -o " + wav.string());
    ASSERT_EQ(loud.exitCode, 0) << loud.out;
    const size_t gainAt = loud.out.find(" samples clipped; --gain ");
    ASSERT_NE(gainAt, std::string::npos) << loud.out;
    const double safeGain = std::stod(loud.out.substr(gainAt + 25));
    EXPECT_LT(safeGain, 24);
    EXPECT_GT(safeGain, 0);
    EXPECT_EQ(run(song + " --gain " + std::to_string(safeGain) + " --force -o " + wav.string()).out, "");
    EXPECT_NE(run(song + " --gain " + std::to_string(safeGain + 0.2) + " --force -o " + wav.string()).out,
              "");
    EXPECT_EQ(run(song + " --gain 24 --float --force -o " + wav.string()).out, ""); // floats never clip
}

// ---------------------------------------------------------------------------------------
// Files cut short
// ---------------------------------------------------------------------------------------
// The first bytes of the show's first song, as work/NAME.
std::string cutFirstDraft(size_t bytes, const std::string& name)
{
    std::vector<uint8_t> song = readFile(KELP_SOURCE_DIR "/tests/xmrender/first_draft_song.xm");
    song.resize(std::min(bytes, song.size()));
    const fs::path path = work / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
    return path.string();
}

struct CutCase {
    const char* name;
    size_t bytes;
    const char* missing; // the sentence's end
};

class XmrenderCutFile : public ::testing::TestWithParam<CutCase> {};

TEST_P(XmrenderCutFile, IsRefusedWithTheSentenceOfWhatIsMissing)
{
    const std::string song = cutFirstDraft(GetParam().bytes, "cut.xm");
    const fs::path wav = work / "refused.wav";
    fs::remove(wav);
    const Result result = run(song + " -o " + wav.string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "xmrender: " + song + ": The file ends early: " + GetParam().missing + "\n");
    EXPECT_FALSE(fs::exists(wav));
}

INSTANTIATE_TEST_SUITE_P(
    Xmrender, XmrenderCutFile,
    ::testing::Values(CutCase{"InsideTheHeader", 80, "its header is incomplete."},
                      CutCase{"AtTheFirstPattern", 336, "its first pattern is incomplete."},
                      CutCase{"InsideTheFirstPattern", 400, "its first pattern is incomplete."},
                      CutCase{"BeforeTheSampleData", 2000, "it holds no sample data to play."}),
    [](const auto& info) { return std::string(info.param.name); });

// The patterns are whole, so the song runs its full course, with what is missing silent.
TEST(Xmrender, AFileCutInsideItsSampleDataPlaysWithOneWarning)
{
    const std::string whole = cutFirstDraft(SIZE_MAX, "whole.xm");
    const std::string cut = cutFirstDraft(40000, "cut.xm");
    const fs::path wav = work / "cut.wav";
    fs::remove(wav);
    const Result result = run(cut + " -o " + wav.string());
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(result.out,
              "xmrender: " + cut +
                  ": the file ends inside instrument 4 of 10: what is missing plays as silence\n");
    const std::vector<uint8_t> played = readFile(wav);
    const std::vector<uint8_t> full = renderFile(whole, "", "whole.wav");
    EXPECT_EQ(played.size(), full.size());
    EXPECT_NE(played, full);
}

struct FailureCase {
    const char* name;
    std::string input; // file given as the song
    int exitCode;
    const char* reason;
};

class XmrenderFailure : public ::testing::TestWithParam<FailureCase> {};

// The test song (written by each case) with options.
std::string songWith(const std::string& options)
{
    return (work / "song.xm").string() + " " + options;
}

TEST_P(XmrenderFailure, OneLineAndNoOutputFile)
{
    std::filesystem::create_directories(work);
    {
        std::ofstream(work / "text.xm") << "not a module at all";
        XmSong refused;
        refused.channelCount = 40;
        refused.orders = {0};
        saveXm(refused, (work / "refused.xm").string().c_str());
        writeSong();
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
    ::testing::Values(
        FailureCase{"Missing", (work / "missing.xm").string(), 1, "missing.xm: "},
        FailureCase{"NotAnXm", (work / "text.xm").string(), 1, "not an XM module"},
        FailureCase{"Refused", (work / "refused.xm").string(), 1, "refused.xm: "},
        FailureCase{"Directory", work.string(), 1, "Is a directory"},
        FailureCase{"BadOption", "--loud", 2, "unknown option --loud"},
        FailureCase{"UnknownProfile", "--profile it", 2, "--profile needs ft2 or show"},
        FailureCase{"TraceAndWav", (work / "text.xm").string() + " --trace " + (work / "t.txt").string(), 2,
                    "give either -o or --trace"},
        FailureCase{"RateTooLow", songWith("--rate 7999"), 2, "--rate needs frames per second"},
        FailureCase{"RateTooHigh", songWith("--rate 192001"), 2, "--rate needs frames per second"},
        FailureCase{"RateNotWhole", songWith("--rate 44100.5"), 2, "--rate needs"},
        FailureCase{"GainTooHigh", songWith("--gain 24.1"), 2, "--gain needs decibels from -96 to 24"},
        FailureCase{"GainNotANumber", songWith("--gain loud"), 2, "--gain needs decibels"},
        FailureCase{"StereoAboveAHundred", songWith("--stereo 101"), 2, "--stereo needs a percentage"},
        FailureCase{"UnknownInterpolation", songWith("--interpolation fancy"), 2,
                    "--interpolation needs nearest, linear, cubic or sinc"},
        FailureCase{"NegativeLoops", songWith("--loops -1"), 2, "--loops needs"},
        FailureCase{"TooManyLoops", songWith("--loops 101"), 2, "--loops needs"},
        FailureCase{"StartWithoutAnOrder", songWith("--start :2"), 2, "--start needs ORDER"},
        FailureCase{"StartWithAnEmptyRow", songWith("--start 1:"), 2, "--start needs ORDER"},
        FailureCase{"StartOrderNeverPlayed", songWith("--start 2"), 2,
                    "--start 2:0: the song does not play that order and row"},
        FailureCase{"StartRowPastThePattern", songWith("--start 1:8"), 2,
                    "--start 1:8: the song does not play"},
        FailureCase{"ChannelZero", songWith("--mute 0"), 2, "--mute needs channels from 1 to 32"},
        FailureCase{"ChannelAbove32", songWith("--solo 33"), 2, "--solo needs channels"},
        FailureCase{"ChannelRangeBackwards", songWith("--mute 2-1"), 2, "--mute needs channels"},
        FailureCase{"EmptyChannelInList", songWith("--mute 1,,2"), 2, "--mute needs channels"},
        FailureCase{"ChannelTheSongLacks", songWith("--mute 1,3"), 2, "--mute: the song has 2 channels"},
        FailureCase{"SoloChannelTheSongLacks", songWith("--solo 2-5"), 2, "--solo: the song has 2 channels"}),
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
        OddCase{"EndlessInput", "/dev/zero -o new.wav", 1, "/dev/zero: This is not an XM module"},
        OddCase{"EmptyStandardInput", "- -o new.wav < /dev/null", 1, "-: This is not an XM module"},
        OddCase{"FullDisk", "s.xm --seconds 1 -o /dev/full", 1, "/dev/full: No space left on device"},
        OddCase{"OptionsEndAtDoubleDash", "-o new.wav -- --seconds", 1,
                "--seconds: No such file or directory"},
        OddCase{"DashedNameWithoutDoubleDash", "-dashed.xm -o new.wav", 2, "unknown option -dashed.xm"},
        OddCase{"UnknownFormat", "s.xm -o new.mp3", 2,
                "new.mp3: unknown sound format; xmrender writes .wav, .flac, .ogg, .raw, or - for a WAV on "
                "standard output"},
        OddCase{"NoExtension", "s.xm -o new", 2, "new: unknown sound format"},
        OddCase{"FloatOtherThanWav", "s.xm --float -o new.flac", 2, "--float is for WAV output only"}),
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
