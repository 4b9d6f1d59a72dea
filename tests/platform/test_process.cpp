#include "platform/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(ChildProcess, FindsProgramsOnThePath)
{
    EXPECT_TRUE(platformProgramExists("sh"));
    EXPECT_FALSE(platformProgramExists("kelpfinder-no-such-program"));
}

TEST(ChildProcess, PipesBytesToTheChildAndReturnsItsExitCode)
{
    auto out = std::filesystem::temp_directory_path() / ("kelpfinder-process-" + std::to_string(getpid()));
    std::string script = "cat > '" + out.string() + "'; exit 3";
    ChildProcess* child = platformStartProcess({"sh", "-c", script});
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(platformWriteToProcess(child, "hello\0world", 11));
    EXPECT_EQ(platformFinishProcess(child), 3);
    std::ifstream in(out, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(out);
    EXPECT_EQ(text, std::string("hello\0world", 11));
}

TEST(ChildProcess, ArgumentsAreNotInterpretedByAShell)
{
    auto marker =
        std::filesystem::temp_directory_path() / ("kelpfinder-injected-" + std::to_string(getpid()));
    std::filesystem::remove(marker);
    std::string hostile = "x; touch " + marker.string();
    EXPECT_EQ(platformRunProcess({"true", hostile}), 0);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ChildProcess, WritingToAChildThatLeftFails)
{
    ChildProcess* child = platformStartProcess({"true"});
    ASSERT_NE(child, nullptr);
    std::string block(1 << 20, 'x');
    bool allWritten = true;
    for (int i = 0; i < 8 && allWritten; ++i)
        allWritten = platformWriteToProcess(child, block.data(), block.size());
    EXPECT_FALSE(allWritten);
    EXPECT_EQ(platformFinishProcess(child), 0);
}

TEST(ChildProcess, MissingProgramDoesNotStart)
{
    EXPECT_EQ(platformStartProcess({"kelpfinder-no-such-program"}), nullptr);
    EXPECT_EQ(platformRunProcess({"kelpfinder-no-such-program"}), -1);
    EXPECT_EQ(platformStartProcess({}), nullptr);
}

} // namespace

TEST(ChildProcess, KeptErrorsComeBackInsteadOfGoingToOurs)
{
    std::string errors;
    EXPECT_EQ(platformRunProcess({"sh", "-c", "echo first >&2; echo 'No space left on device' >&2; exit 1"},
                                 &errors),
              1);
    EXPECT_EQ(errors, "first\nNo space left on device\n");
}
