// Tests of tools/options/tool_options.h: operands and options in any order, "-" and what
// follows "--" as operands, values taken whatever they look like, the first error ending the
// parse, and a row that ends it leaving the rest unread.
#include "tools/options/tool_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Settings {
    std::vector<std::string> operands;
    int count = 0;
    bool loud = false;
    bool help = false;
};

std::string takeOperand(Settings& settings, const char* operand)
{
    if (settings.operands.size() == 2)
        return "two at most";
    settings.operands.push_back(operand);
    return "";
}

std::string applyCount(Settings& settings, const char* value)
{
    return parseWholeNumber(value, &settings.count) ? "" : "--count needs a number";
}

std::string setLoud(Settings& settings, const char*)
{
    settings.loud = true;
    return "";
}

std::string setHelp(Settings& settings, const char*)
{
    settings.help = true;
    return "";
}

constexpr ToolOption<Settings> table[] = {
    {"--count", "--count needs a number", applyCount},
    {"--loud", nullptr, setLoud},
    {"--help", nullptr, setHelp, true},
};

struct ParseCase {
    std::vector<std::string> arguments; // after the program's name
    std::string error;
    std::vector<std::string> operands;
    int count;
    bool loud;
};

TEST(ToolOptions, ParsesTheArgumentsInOrder)
{
    const ParseCase cases[] = {
        {{"a", "--count", "3", "b", "--loud"}, "", {"a", "b"}, 3, true},
        {{"-", "--", "--loud"}, "", {"-", "--loud"}, 0, false},
        {{"--", "-x", "--"}, "", {"-x", "--"}, 0, false},
        {{"--count", "-5"}, "", {}, -5, false},
        {{"--count", "--loud"}, "--count needs a number", {}, 0, false},
        {{"--loud", "--count"}, "--count needs a number", {}, 0, true},
        {{"--count", "3x"}, "--count needs a number", {}, 0, false},
        {{"--count=3"}, "unknown option --count=3", {}, 0, false},
        {{"-dashed.xm", "--loud"}, "unknown option -dashed.xm", {}, 0, false},
        {{"a", "b", "c", "--loud"}, "two at most", {"a", "b"}, 0, false},
        {{"--help", "--bad", "x"}, "", {}, 0, false},
        {{"--bad", "--help"}, "unknown option --bad", {}, 0, false},
    };
    for (const ParseCase& c : cases) {
        std::vector<const char*> argv{"tool"};
        for (const std::string& argument : c.arguments)
            argv.push_back(argument.c_str());
        Settings settings;
        const std::string error =
            parseToolOptions(static_cast<int>(argv.size()), argv.data(), table, takeOperand, settings);
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(error, c.error) << shown;
        EXPECT_EQ(settings.operands, c.operands) << shown;
        EXPECT_EQ(settings.count, c.count) << shown;
        EXPECT_EQ(settings.loud, c.loud) << shown;
    }
}

} // namespace
