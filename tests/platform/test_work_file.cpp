// Tests of platform/work_file.cpp: work files never touch an existing file, reach their
// final name only when committed, and same-file detection sees through links.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

fs::path scratch()
{
    fs::path folder = fs::temp_directory_path() / ("kelpfinder-work-file-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int entries(const fs::path& folder)
{
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WorkFile, IsAFreshHiddenFileBesideTheOutputUntilCommitted)
{
    const fs::path folder = scratch();
    const fs::path output = folder / "out.wav";
    std::ofstream(output) << "old";
    WorkFile work;
    ASSERT_TRUE(createWorkFile(&work, output.string()));
    EXPECT_EQ(fs::path(work.path).parent_path(), folder);
    EXPECT_EQ(fs::path(work.path).filename().string().rfind(".out.wav.", 0), 0u) << work.path;
    EXPECT_EQ(fs::file_size(work.path), 0u);
    std::ofstream(work.path) << "new";
    EXPECT_EQ(contents(output), "old");

    ASSERT_TRUE(commitWorkFile(&work));
    EXPECT_EQ(contents(output), "new");
    EXPECT_EQ(entries(folder), 1);
    fs::remove_all(folder);
}

TEST(WorkFile, TwoWorkFilesForOneOutputAreDistinct)
{
    const fs::path folder = scratch();
    WorkFile first, second;
    ASSERT_TRUE(createWorkFile(&first, (folder / "x").string()));
    ASSERT_TRUE(createWorkFile(&second, (folder / "x").string()));
    EXPECT_NE(first.path, second.path);
    discardWorkFile(&first);
    discardWorkFile(&second);
    EXPECT_EQ(entries(folder), 0);
    fs::remove_all(folder);
}

TEST(WorkFile, FailsWithTheSystemsReason)
{
    WorkFile work;
    EXPECT_FALSE(createWorkFile(&work, (scratch() / "missing" / "out.wav").string()));
    EXPECT_EQ(errno, ENOENT);

    const fs::path folder = scratch();
    fs::create_directories(folder / "taken");
    std::ofstream(folder / "taken" / "keep") << "x";
    ASSERT_TRUE(createWorkFile(&work, (folder / "taken").string()));
    EXPECT_FALSE(commitWorkFile(&work)); // a non-empty folder cannot be replaced
    EXPECT_TRUE(fs::exists(folder / "taken" / "keep"));
    EXPECT_EQ(entries(folder), 1); // the work file went with the failure
    fs::remove_all(folder);
}

TEST(WorkFile, SameFileThroughLinksAndSpellings)
{
    const fs::path folder = scratch();
    const fs::path song = folder / "s.xm";
    std::ofstream(song) << "song";
    fs::create_hard_link(song, folder / "hard.xm");
    fs::create_symlink(song, folder / "soft.xm");
    std::ofstream(folder / "other.xm") << "song";
    EXPECT_TRUE(isSameFile(song.string(), song.string()));
    EXPECT_TRUE(isSameFile(song.string(), (folder / "." / "s.xm").string()));
    EXPECT_TRUE(isSameFile(song.string(), (folder / "hard.xm").string()));
    EXPECT_TRUE(isSameFile(song.string(), (folder / "soft.xm").string()));
    EXPECT_FALSE(isSameFile(song.string(), (folder / "other.xm").string()));
    EXPECT_FALSE(isSameFile(song.string(), (folder / "new.wav").string()));
    fs::remove_all(folder);
}

} // namespace
