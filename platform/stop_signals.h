// stop_signals.h: the ways a user stops a long job (Ctrl+C, kill, a closed terminal) turned
// into a request that the job reads between its steps, so that it ends its output cleanly.
// A second stop signal ends the process at once; the child processes and work files
// registered here are killed and removed first, so nothing half-written is left behind.
// Backends: platform/posix/ (SIGINT, SIGTERM, SIGHUP) and platform/win32/ (SIGINT, SIGTERM,
// SIGBREAK).
#pragma once
#include <cstdint>

// Catches the stop signals. Called before the video system starts, so that SDL leaves them
// alone instead of turning them into quit events that a capture never reads.
void platformCatchStopSignals();
// The first stop signal that arrived since platformCatchStopSignals, or 0.
int platformStopSignal();
// The signal's name, such as "SIGINT".
const char* platformSignalName(int signal);

// What an abrupt end cleans up. Each registration returns a slot to release once the file
// is complete or the child has ended; -1 when every slot is taken (nothing is registered).
int platformRemoveOnAbruptEnd(const char* path);
int platformKillOnAbruptEnd(int64_t processId);
void platformForgetOnAbruptEnd(int slot);
