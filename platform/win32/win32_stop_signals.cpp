// win32_stop_signals.cpp: Ctrl+C, Ctrl+Break and termination requests on Windows, through the
// C runtime's signals. The runtime calls the handler on a thread of its own, so removing the
// registered work files there is safe. Child processes are not offered on Windows.
#include "platform/stop_signal_backend.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int slotCount = 16;

std::atomic<bool> slotUsed[slotCount];
std::string slotPaths[slotCount];

void onStopSignal(int signal)
{
    if (recordFirstStopSignal(signal)) {
        std::signal(signal, onStopSignal); // the runtime resets it before each call
        return;
    }
    for (int i = 0; i < slotCount; ++i)
        if (slotUsed[i].load())
            std::remove(slotPaths[i].c_str());
    std::_Exit(128 + signal);
}

} // namespace

const StopSignal stopSignals[3] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGBREAK, "SIGBREAK"}};

void platformCatchStopSignals()
{
    for (const StopSignal& stop : stopSignals)
        std::signal(stop.number, onStopSignal);
}

int platformRemoveOnAbruptEnd(const char* path)
{
    for (int i = 0; i < slotCount; ++i)
        if (!slotUsed[i].load()) {
            slotPaths[i] = path;
            slotUsed[i].store(true);
            return i;
        }
    return -1;
}

int platformKillOnAbruptEnd(int64_t)
{
    return -1;
}

void platformForgetOnAbruptEnd(int slot)
{
    if (slot >= 0 && slot < slotCount)
        slotUsed[slot].store(false);
}
