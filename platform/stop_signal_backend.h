// stop_signal_backend.h: the stop signals a backend catches, and the first-signal record its
// handler keeps through the common part (platform/stop_signals.cpp).
#pragma once
#include "platform/platform.h"

struct StopSignal {
    int number;       // as <csignal> numbers it
    const char* name; // such as "SIGINT"
};

// The backend's stop signals, in the order it installs them.
extern const StopSignal stopSignals[3];

// Records signal as the first stop signal; false when one was already recorded.
bool recordFirstStopSignal(int signal);
