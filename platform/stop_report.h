// stop_report.h: what a long job says when a stop signal ended it before it had made anything,
// and the exit code of a job that a stop signal ended.
#pragma once

// 128 + the signal, as a shell reports a process that the signal ended; 0 without one.
int stopExitCode(int signal);
// "PROGRAM: stopped by SIGNAL before WHAT; nothing was written" on stderr; stopExitCode.
int reportStoppedBeforeAnything(const char* program, int signal, const char* before);
