// stop_signals.cpp: SIGINT, SIGTERM and SIGHUP on POSIX systems. The handler does only what
// is safe there: an atomic flag on the first signal; kill, waitpid and unlink on the second,
// then the signal's own default action, so the exit status says how the process ended.
#include "platform/stop_signal_backend.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int slotCount = 16;

enum SlotState { freeSlot, fillingSlot, readySlot };

struct AbruptEndSlot {
    std::atomic<int> state{freeSlot};
    pid_t child = 0;     // killed when not 0
    char path[PATH_MAX]; // removed when not empty
};

AbruptEndSlot slots[slotCount];

void endAtOnce(int signal)
{
    for (AbruptEndSlot& slot : slots)
        if (slot.state.load() == readySlot && slot.child > 0) {
            // Waited for, so that it cannot create a file after the files below are gone.
            kill(slot.child, SIGKILL);
            waitpid(slot.child, nullptr, 0);
        }
    for (AbruptEndSlot& slot : slots)
        if (slot.state.load() == readySlot && slot.path[0] != '\0')
            unlink(slot.path);
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

void onStopSignal(int signal)
{
    if (!recordFirstStopSignal(signal))
        endAtOnce(signal);
}

// A free slot, marked as being filled; -1 when there is none.
int takeSlot()
{
    for (int i = 0; i < slotCount; ++i) {
        int expected = freeSlot;
        if (slots[i].state.compare_exchange_strong(expected, fillingSlot))
            return i;
    }
    return -1;
}

} // namespace

const StopSignal stopSignals[3] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

void platformCatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (const StopSignal& stop : stopSignals)
        sigaddset(&action.sa_mask, stop.number);
    action.sa_flags = SA_RESTART;
    for (const StopSignal& stop : stopSignals)
        sigaction(stop.number, &action, nullptr);
}

int platformRemoveOnAbruptEnd(const char* path)
{
    const int slot = std::strlen(path) < PATH_MAX ? takeSlot() : -1;
    if (slot < 0)
        return -1;
    slots[slot].child = 0;
    std::strcpy(slots[slot].path, path);
    slots[slot].state.store(readySlot);
    return slot;
}

int platformKillOnAbruptEnd(int64_t processId)
{
    const int slot = takeSlot();
    if (slot < 0)
        return -1;
    slots[slot].child = static_cast<pid_t>(processId);
    slots[slot].path[0] = '\0';
    slots[slot].state.store(readySlot);
    return slot;
}

void platformForgetOnAbruptEnd(int slot)
{
    if (slot >= 0 && slot < slotCount)
        slots[slot].state.store(freeSlot);
}
