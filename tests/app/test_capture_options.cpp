// Tests of the capture options: their parsing and the checks made before any work.
#include "app/capture.h"
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

CommandLine parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "kelpfinder");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CaptureOptions, ParsedInBothGnuForms)
{
    CommandLine line = parse({"--capture", "out.mp4", "--fps=30", "--size", "640x360", "--seconds", "2.5"});
    ASSERT_EQ(line.action, CommandAction::capture) << line.error;
    EXPECT_EQ(line.capture.output, "out.mp4");
    EXPECT_EQ(line.capture.fps, 30);
    EXPECT_EQ(line.capture.width, 640);
    EXPECT_EQ(line.capture.height, 360);
    EXPECT_DOUBLE_EQ(line.capture.seconds, 2.5);

    CommandLine defaults = parse({"--capture=frames"});
    ASSERT_EQ(defaults.action, CommandAction::capture);
    EXPECT_EQ(defaults.capture.fps, 60);
    EXPECT_EQ(defaults.capture.width, 1920);
    EXPECT_EQ(defaults.capture.height, 1080);
    EXPECT_EQ(defaults.capture.seconds, 0.0);
}

TEST(CaptureOptions, MalformedValuesAndCombinationsAreErrors)
{
    const std::vector<std::vector<const char*>> cases = {
        {"--capture"},   // no value
        {"--fps", "30"}, // without --capture
        {"--capture", "d", "--fps", "thirty"},
        {"--capture", "d", "--fps", "30fps"},
        {"--capture", "d", "--size", "640"},
        {"--capture", "d", "--size", "x480"},
        {"--capture", "d", "--size", "640x"},
        {"--capture", "d", "--seconds", "-1"},
        {"--capture", "d", "--seconds", "0"},
        {"--capture", "d", "--seconds", "nan"},
        {"--capture", "d", "--windowed"},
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

TEST(CaptureOptions, CheckedBeforeAnyWork)
{
    auto folder = std::filesystem::temp_directory_path() /
                  ("kelpfinder-capture-check-" + std::to_string(getpid())) / "frames";
    std::filesystem::remove_all(folder.parent_path());
    struct Case {
        int32_t fps, width, height;
        std::string output;
        bool accepted;
    };
    const Case cases[] = {
        {60, 1920, 1080, folder.string(), true},
        {0, 1920, 1080, folder.string(), false},
        {-5, 1920, 1080, folder.string(), false},
        {60, 0, 1080, folder.string(), false},
        {60, 640, -1, folder.string(), false},
        {60, 7680, 4320, folder.string(), true},
        {60, 7681, 4320, folder.string(), false},
        {60, 7680, 4321, folder.string(), false},
        {60, 320, 200, "/proc/kelpfinder-frames", false},
        {60, 320, 200, "/nonexistent-dir/show.mp4", false},
        {60, 320, 200, (folder.parent_path() / "show.mp4").string(), true},
    };
    for (const Case& c : cases) {
        CaptureOptions options;
        options.fps = c.fps;
        options.width = c.width;
        options.height = c.height;
        options.output = c.output;
        std::string problem = checkCaptureOptions(options);
        EXPECT_EQ(problem.empty(), c.accepted)
            << c.output << " " << c.width << "x" << c.height << "@" << c.fps << ": " << problem;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder)); // made ready for the frames
}

} // namespace
