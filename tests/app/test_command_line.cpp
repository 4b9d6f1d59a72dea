// Tests of the option parser (app/command_line.cpp).
#include "app/command_line.h"
#include "app/video_formats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
CommandLine parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "kelpfinder");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}
} // namespace

TEST(CommandLine, OptionsTable)
{
    struct Case {
        std::vector<const char*> arguments;
        CommandAction action;
        WindowChoice window;
    };
    const Case cases[] = {
        {{}, CommandAction::run, WindowChoice::ask},
        {{"--windowed"}, CommandAction::run, WindowChoice::windowed},
        {{"--fullscreen"}, CommandAction::run, WindowChoice::fullscreen},
        {{"--windowed", "--windowed"}, CommandAction::run, WindowChoice::windowed},
        {{"--help"}, CommandAction::help, WindowChoice::ask},
        {{"-h"}, CommandAction::help, WindowChoice::ask},
        {{"--windowed", "--help"}, CommandAction::help, WindowChoice::windowed},
        {{"--version"}, CommandAction::version, WindowChoice::ask},
        {{"--bogus"}, CommandAction::error, WindowChoice::ask},
        {{"--windowed", "extra"}, CommandAction::error, WindowChoice::windowed},
        {{"--window"}, CommandAction::error, WindowChoice::ask},
        {{"-"}, CommandAction::error, WindowChoice::ask},
        {{"--windowed", "--fullscreen"}, CommandAction::error, WindowChoice::fullscreen},
    };
    for (const Case& c : cases) {
        CommandLine line = parse(c.arguments);
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(argument) + " ";
        EXPECT_EQ(line.action, c.action) << shown;
        if (c.action != CommandAction::error) {
            EXPECT_EQ(line.window, c.window) << shown;
        }
        EXPECT_EQ(line.error.empty(), c.action != CommandAction::error) << shown;
    }
}

TEST(CommandLine, ErrorNamesTheArgumentOnOneLine)
{
    CommandLine line = parse({"--windowed", "--frobnicate"});
    EXPECT_NE(line.error.find("--frobnicate"), std::string::npos);
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
}

TEST(CommandLine, UsageListsEveryOptionAndVideoFormat)
{
    const std::string usage = usageText("kelpfinder");
    for (const char* option : {"--help", "--version", "--windowed", "--fullscreen", "--capture", "--fps",
                               "--size", "--seconds", "--frames", "--force"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    for (const VideoFormat& format : videoFormats())
        EXPECT_NE(usage.find(std::string(".") + format.extension + " "), std::string::npos)
            << format.extension;
}
