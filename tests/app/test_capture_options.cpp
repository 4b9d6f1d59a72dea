// Tests of the capture options (app/capture_options.cpp and their parsing): the bounds and
// the output rules checked before any work, each refusal one line that names what is wrong.
#include "app/capture_options.h"
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

CommandLine parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "kelpfinder");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

fs::path scratch(const std::string& name)
{
    fs::path path =
        fs::temp_directory_path() / ("kelpfinder-capture-check-" + std::to_string(getpid())) / name;
    fs::remove_all(path);
    fs::create_directories(path.parent_path());
    return path;
}

TEST(CaptureOptions, ParsedInBothGnuForms)
{
    CommandLine line =
        parse({"--capture", "out.mp4", "--fps=30", "--size", "640x360", "--seconds", "2.5", "--force"});
    ASSERT_EQ(line.action, CommandAction::capture) << line.error;
    EXPECT_EQ(line.capture.output, "out.mp4");
    EXPECT_EQ(line.capture.fps, 30);
    EXPECT_EQ(line.capture.width, 640);
    EXPECT_EQ(line.capture.height, 360);
    EXPECT_DOUBLE_EQ(line.capture.seconds, 2.5);
    EXPECT_TRUE(line.capture.force);

    CommandLine defaults = parse({"--capture=frames"});
    ASSERT_EQ(defaults.action, CommandAction::capture);
    EXPECT_EQ(defaults.capture.fps, 60);
    EXPECT_EQ(defaults.capture.width, 1920);
    EXPECT_EQ(defaults.capture.height, 1080);
    EXPECT_EQ(defaults.capture.seconds, 0.0);
    EXPECT_FALSE(defaults.capture.force);
}

TEST(CaptureOptions, AnEmptyNameIsStillACaptureAndIsRefused)
{
    CommandLine line = parse({"--capture="});
    ASSERT_EQ(line.action, CommandAction::capture) << line.error;
    EXPECT_EQ(checkCaptureOptions(line.capture), "--capture needs a folder or a video file name");
}

TEST(CaptureOptions, MalformedValuesAndCombinationsAreErrors)
{
    const std::vector<std::vector<const char*>> cases = {
        {"--capture"},   // no value
        {"--fps", "30"}, // without --capture
        {"--force"},     // without --capture
        {"--capture", "d", "--fps", "thirty"},
        {"--capture", "d", "--fps", "30fps"},
        {"--capture", "d", "--size", "640"},
        {"--capture", "d", "--size", "x480"},
        {"--capture", "d", "--size", "640x"},
        {"--capture", "d", "--seconds", "-1"},
        {"--capture", "d", "--seconds", "0"},
        {"--capture", "d", "--seconds", "nan"},
        {"--capture", "d", "--seconds", "inf"},
        {"--capture", "d", "--windowed"},
        {"--capture", "d", "--force=yes"},
        {"--frames", "0:9"}, // without --capture
        {"--capture", "d", "--frames", "9"},
        {"--capture", "d", "--frames", ":9"},
        {"--capture", "d", "--frames", "0:-1"},
        {"--capture", "d", "--frames", "1:2/3"},
        {"--capture", "d", "--frames", "1/"},
        {"--capture", "d", "--frames", "1/0"},
        {"--windowed=yes"},
    };
    for (const auto& arguments : cases) {
        CommandLine line = parse(arguments);
        std::string shown;
        for (const char* argument : arguments)
            shown += std::string(argument) + " ";
        EXPECT_EQ(line.action, CommandAction::error) << shown;
        EXPECT_FALSE(line.error.empty()) << shown;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << shown;
    }
}

// Every bound, as the user would give it on the command line.
TEST(CaptureOptions, ValuesOutOfBoundsAreRefusedBeforeAnyWork)
{
    const std::string video = scratch("bounds.mp4").string();
    const std::string folder = scratch("bounds").string();
    struct Case {
        std::vector<const char*> arguments; // after --capture OUT
        std::string output;
        const char* refusal; // a part of the one line; empty: accepted
    };
    const Case cases[] = {
        {{"--fps", "1"}, video, ""},
        {{"--fps", "1000"}, video, ""},
        {{"--fps", "0"}, video, "--fps must be a whole number from 1 to 1000"},
        {{"--fps", "1001"}, video, "--fps must be a whole number from 1 to 1000"},
        {{"--fps", "99999999999"}, video, "--fps must be a whole number from 1 to 1000"},
        {{"--fps", "-5"}, video, "--fps must be"},
        {{"--seconds", "86400"}, video, ""},
        {{"--seconds", "86400.5"}, video, "--seconds must be above 0 and at most 86400"},
        {{"--seconds", "1e9"}, video, "--seconds must be above 0 and at most 86400"},
        {{"--seconds", "1e300"}, video, "--seconds must be above 0 and at most 86400"},
        {{"--seconds", "0.001"}, video, "--seconds must last at least one frame (1/60 s"},
        {{"--seconds", "0.1", "--fps", "10"}, video, ""},
        {{"--size", "7680x4320"}, video, ""},
        {{"--size", "7682x4320"}, video, "--size is limited to 7680x4320"},
        {{"--size", "7680x4322"}, video, "--size is limited to 7680x4320"},
        {{"--size", "0x100"}, video, "--size must be WIDTHxHEIGHT with both above 0"},
        {{"--size", "160x-2"}, video, "--size must be WIDTHxHEIGHT with both above 0"},
        {{"--size", "161x101"}, video, "--size must be even in width and height for .mp4 (H.264"},
        {{"--size", "161x101"}, scratch("odd.webm").string(), "for .webm (VP9"},
        {{"--size", "160x101"}, scratch("odd.MKV").string(), "try 160x100"},
        {{"--size", "161x101"}, folder, ""}, // PNG frames take any size
        {{"--frames", "0:0"}, video, ""},
        {{"--frames", "5:"}, video, ""},
        {{"--frames", "5:4"}, video, "--frames FIRST:LAST needs 0 <= FIRST <= LAST"},
        {{"--frames", "-1:4"}, video, "--frames FIRST:LAST needs 0 <= FIRST <= LAST"},
        {{"--frames", "9:", "--seconds", "1", "--fps", "10"}, video, ""},
        {{"--frames", "10:", "--seconds", "1", "--fps", "10"}, video, "after the capture's last frame, 9"},
        {{"--frames", "3/3"}, video, ""},
        {{"--frames", "4/3"}, video, "--frames K/N needs 1 <= K <= N <= 10000"},
        {{"--frames", "0/3"}, video, "--frames K/N needs"},
        {{"--frames", "1/10001"}, video, "--frames K/N needs"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> arguments = {"--capture", c.output.c_str()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(argument) + " ";
        CommandLine line = parse(arguments);
        ASSERT_EQ(line.action, CommandAction::capture) << shown << line.error;
        const std::string problem = checkCaptureOptions(line.capture);
        if (*c.refusal == '\0') {
            EXPECT_EQ(problem, "") << shown;
        } else {
            EXPECT_NE(problem.find(c.refusal), std::string::npos) << shown << ": " << problem;
        }
        EXPECT_EQ(problem.find('\n'), std::string::npos) << shown;
    }
}

// N segments cover the capture once, in order, the last one up to the show's own end.
TEST(CaptureOptions, SegmentsShareTheFramesOut)
{
    CaptureOptions options;
    options.segmentCount = 3;
    const int64_t total = 100;
    const FrameRange expected[] = {{0, 32}, {33, 65}, {66, -1}};
    for (int32_t k = 1; k <= 3; ++k) {
        options.segment = k;
        const FrameRange range = capturedFrames(options, total);
        EXPECT_EQ(range.first, expected[k - 1].first) << k;
        EXPECT_EQ(range.last, expected[k - 1].last) << k;
    }
    CaptureOptions plain;
    plain.firstFrame = 7;
    plain.lastFrame = 9;
    EXPECT_EQ(capturedFrames(plain, total).first, 7);
    EXPECT_EQ(capturedFrames(plain, total).last, 9);
}

TEST(CaptureOptions, UnknownExtensionsAreRefusedWithTheFormats)
{
    for (const char* name : {"show.avi", "show.MOV", "show.png"}) {
        CaptureOptions options;
        options.output = scratch(name).string();
        EXPECT_EQ(checkCaptureOptions(options),
                  "unknown video format '" + fs::path(name).extension().string() +
                      "': use .mp4, .mkv or .webm, or a folder name without an extension for PNG frames");
        EXPECT_FALSE(fs::exists(options.output));
    }
}

TEST(CaptureOptions, WhatCountsAsAFrameFolder)
{
    const fs::path existing = scratch("v1.2");
    fs::create_directories(existing);
    EXPECT_TRUE(isFrameFolderPath("frames"));
    EXPECT_TRUE(isFrameFolderPath("out.avi/"));
    EXPECT_TRUE(isFrameFolderPath(existing.string()));
    EXPECT_FALSE(isFrameFolderPath("show.mp4"));
    EXPECT_FALSE(isFrameFolderPath("show.avi"));
}

// The outputs a capture must not replace without --force, and those it may never take.
TEST(CaptureOptions, ExistingOutputsNeedForce)
{
    const fs::path video = scratch("taken.mp4");
    std::ofstream(video) << "the user's video";
    const fs::path frames = scratch("frames");
    fs::create_directories(frames);
    std::ofstream(frames / "frame_000000.png") << "an earlier frame";
    const fs::path unrelated = scratch("notes");
    fs::create_directories(unrelated);
    std::ofstream(unrelated / "notes.txt") << "the user's notes";
    const fs::path folderNamedLikeAVideo = scratch("folder.mp4");
    fs::create_directories(folderNamedLikeAVideo);
    const fs::path fileWhereFramesGo = scratch("file");
    std::ofstream(fileWhereFramesGo) << "x";
    struct Case {
        fs::path output;
        bool force;
        const char* refusal; // empty: accepted
    };
    const Case cases[] = {
        {video, false, "taken.mp4' exists; add --force to replace it"},
        {video, true, ""},
        {frames, false, "already holds frames; add --force to replace them"},
        {frames, true, ""},
        {unrelated, false, ""},
        {folderNamedLikeAVideo, true, "folder.mp4': it exists and is not a regular file"},
        {fileWhereFramesGo, true, "it is a file, not a folder"},
        {"/proc/kelpfinder-frames", false, "cannot write into the folder"},
        {"/nonexistent-dir/show.mp4", false,
         "cannot write the video '/nonexistent-dir/show.mp4': No such file"},
    };
    for (const Case& c : cases) {
        CaptureOptions options;
        options.output = c.output.string();
        options.force = c.force;
        const std::string problem = checkCaptureOptions(options);
        if (*c.refusal == '\0') {
            EXPECT_EQ(problem, "") << c.output;
        } else {
            EXPECT_NE(problem.find(c.refusal), std::string::npos) << c.output << ": " << problem;
        }
    }
    // Checking changes nothing: the earlier capture stays until the capture itself starts.
    EXPECT_TRUE(fs::exists(frames / "frame_000000.png"));
    EXPECT_TRUE(fs::exists(video));
}

TEST(CaptureOptions, AMissingFrameFolderIsMadeReady)
{
    CaptureOptions options;
    options.output = (scratch("new") / "frames").string();
    EXPECT_EQ(checkCaptureOptions(options), "");
    EXPECT_TRUE(fs::is_directory(options.output));
}

TEST(CaptureOptions, AnEarlierCaptureGoesButNothingElse)
{
    const fs::path folder = scratch("earlier");
    fs::create_directories(folder);
    for (const char* name : {"frame_000000.png", "frame_000039.png", "frame_1234567.png", "audio.wav",
                             "notes.txt", "frame_x.png", "frame_000001.png.bak", "my_audio.wav"})
        std::ofstream(folder / name) << name;
    EXPECT_TRUE(removeEarlierCapture(folder));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"frame_000001.png.bak", "frame_x.png", "my_audio.wav", "notes.txt"}));
}

} // namespace
