// work_file.cpp: exclusive creation (O_EXCL) and renaming, the same on POSIX and Windows.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int creationAttempts = 100;
constexpr size_t longestNameKept = 200; // of the final name, so the work name stays legal

std::string randomTag()
{
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string tag(8, ' ');
    for (char& c : tag)
        c = letters[pick(generator)];
    return tag;
}

// ".NAME.TAG.part" beside the final name.
fs::path workName(const fs::path& finalPath)
{
    const std::string name = finalPath.filename().string().substr(0, longestNameKept);
    return finalPath.parent_path() / ("." + name + "." + randomTag() + ".part");
}

bool createExclusively(const fs::path& path)
{
    const int file = open(path.string().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    return file >= 0 && close(file) == 0;
}

void setErrno(const std::error_code& error)
{
    errno = error.category() == std::generic_category() || error.category() == std::system_category()
                ? error.value()
                : EIO;
}

} // namespace

bool createWorkFile(WorkFile* work, const std::string& finalPath)
{
    work->path.clear();
    work->finalPath = finalPath;
    work->abruptEndSlot = -1;
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        const fs::path candidate = workName(finalPath);
        if (createExclusively(candidate)) {
            work->path = candidate.string();
            work->abruptEndSlot = platformRemoveOnAbruptEnd(work->path.c_str());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool commitWorkFile(WorkFile* work)
{
    std::error_code error;
    fs::rename(work->path, work->finalPath, error);
    if (error) {
        discardWorkFile(work);
        setErrno(error);
        return false;
    }
    platformForgetOnAbruptEnd(work->abruptEndSlot);
    work->path.clear();
    return true;
}

void discardWorkFile(WorkFile* work)
{
    if (work->path.empty())
        return;
    const int error = errno;
    std::remove(work->path.c_str());
    platformForgetOnAbruptEnd(work->abruptEndSlot);
    work->path.clear();
    errno = error;
}

bool isSameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    if (fs::equivalent(first, second, error))
        return true;
    return fs::absolute(first, error).lexically_normal() == fs::absolute(second, error).lexically_normal();
}
