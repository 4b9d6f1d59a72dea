// win32_stop_signals.cpp: Ctrl+C, Ctrl+Break and termination requests on Windows, through the
// C runtime's signals. The runtime calls the handler on a thread of its own, so removing the
// registered work files there is safe. Child processes are not offered on Windows.
#include "platform/platform.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGBREAK};
constexpr int slotCount = 16;

std::atomic<int> firstSignal{0};
std::atomic<bool> slotUsed[slotCount];
std::string slotPaths[slotCount];

void onStopSignal(int signal)
{
    int none = 0;
    if (firstSignal.compare_exchange_strong(none, signal)) {
        std::signal(signal, onStopSignal); // the runtime resets it before each call
        return;
    }
    for (int i = 0; i < slotCount; ++i)
        if (slotUsed[i].load())
            std::remove(slotPaths[i].c_str());
    std::_Exit(128 + signal);
}

} // namespace

void platformCatchStopSignals()
{
    for (int signal : stopSignals)
        std::signal(signal, onStopSignal);
}

int platformStopSignal()
{
    return firstSignal.load();
}

const char* platformSignalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGBREAK:
        return "SIGBREAK";
    default:
        return "a signal";
    }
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
