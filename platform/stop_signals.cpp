// stop_signals.cpp: the first stop signal and the signals' names, common to the backends.
#include "platform/stop_signal_backend.h"

#include <atomic>

namespace {

std::atomic<int> firstSignal{0};

} // namespace

bool recordFirstStopSignal(int signal)
{
    int none = 0;
    return firstSignal.compare_exchange_strong(none, signal);
}

int platformStopSignal()
{
    return firstSignal.load();
}

const char* platformSignalName(int signal)
{
    for (const StopSignal& stop : stopSignals)
        if (stop.number == signal)
            return stop.name;
    return "a signal";
}
