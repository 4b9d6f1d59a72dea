// Tests of platform/posix/stop_signals.cpp, each in a child process of its own (death tests):
// the first stop signal is only a request; the second ends the process by that signal, after
// killing the registered children and removing the registered work files.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

fs::path scratch()
{
    fs::path folder = fs::temp_directory_path() / ("kelpfinder-stop-signals-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

TEST(StopSignals, TheFirstOfEachKindIsOnlyARequest)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                platformCatchStopSignals();
                if (platformStopSignal() != 0)
                    std::_Exit(1);
                raise(signal);
                std::_Exit(platformStopSignal() == signal ? 0 : 2);
            },
            ::testing::ExitedWithCode(0), "")
            << platformSignalName(signal);
    }
}

TEST(StopSignals, TheSecondEndsAtOnceAndCleansUp)
{
    const fs::path folder = scratch();
    const fs::path work = folder / ".out.wav.abc.part", kept = folder / "out.wav", child = folder / "child";
    std::ofstream(work) << "half";
    std::ofstream(kept) << "whole";
    EXPECT_EXIT(
        {
            platformCatchStopSignals();
            const pid_t sleeper = fork();
            if (sleeper == 0) {
                sleep(30);
                std::_Exit(0);
            }
            std::ofstream(child) << sleeper;
            platformKillOnAbruptEnd(sleeper);
            const int forgotten = platformRemoveOnAbruptEnd(kept.c_str());
            platformForgetOnAbruptEnd(forgotten);
            platformRemoveOnAbruptEnd(work.c_str());
            raise(SIGTERM);
            raise(SIGTERM);
            std::_Exit(0); // not reached
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(fs::exists(work));
    EXPECT_TRUE(fs::exists(kept));
    pid_t sleeper = 0;
    std::ifstream(child) >> sleeper;
    ASSERT_GT(sleeper, 0);
    EXPECT_NE(kill(sleeper, 0), 0) << "the child outlived the abrupt end";
    fs::remove_all(folder);
}

} // namespace
