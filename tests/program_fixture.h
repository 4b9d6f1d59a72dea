// program_fixture.h: runs one of our programs as a child, so that a test can wait until it
// is at work and then stop it with a signal, as a user would. POSIX only.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct RunningProgram {
    pid_t pid = -1;
    std::filesystem::path output; // its standard output and error
};

// Starts arguments[0] with its standard output and error going to outputFile.
inline RunningProgram startProgram(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& outputFile)
{
    RunningProgram program{-1, outputFile};
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&program.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        program.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return program;
}

inline std::string programOutput(const RunningProgram& program)
{
    std::ifstream in(program.output, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits (up to two minutes) until ready() holds; false if it never did or the program ended.
inline bool waitUntil(const RunningProgram& program, const std::function<bool()>& ready)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(program.pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == program.pid)
            return ready();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Waits until a signal sent to the program has been taken (it is no longer pending), so
// that the same signal sent again is not merged with it.
inline void waitUntilDelivered(const RunningProgram& program, int signal)
{
    const std::string pendingLine = "ShdPnd:";
    waitUntil(program, [&] {
        std::ifstream status("/proc/" + std::to_string(program.pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(pendingLine, 0) == 0)
                return (std::stoull(line.substr(pendingLine.size()), nullptr, 16) >> (signal - 1) & 1) == 0;
        return true;
    });
}

// Waits (up to two minutes) for the end; the exit code as a shell gives it (128 + the signal
// that ended it), or -1 when it had to be killed because it did not end.
inline int waitForEnd(const RunningProgram& program)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(program.pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        kill(program.pid, SIGKILL);
        waitpid(program.pid, &status, 0);
        return -1;
    }
    if (ended != program.pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// "SIGINT", "SIGTERM" or "SIGHUP", for test names.
inline std::string signalName(int signal)
{
    return signal == SIGINT    ? "SIGINT"
           : signal == SIGTERM ? "SIGTERM"
           : signal == SIGHUP  ? "SIGHUP"
                               : "signal";
}

// The names in a folder, hidden ones included.
inline std::vector<std::string> folderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
