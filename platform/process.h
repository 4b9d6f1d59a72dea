// process.h: a child program fed through a pipe to its standard input (the video encoder
// of the capture mode). Arguments go to the program as a vector; no shell is involved.
#pragma once
#include <cstddef>

struct ChildProcess;

// True when name can be found on the search path as an executable program.
bool platformProgramExists(const char* name);
// Starts argv[0] (searched on the path) with argv; its standard input is a pipe, its
// standard output and error go where ours go. Null when it cannot be started.
ChildProcess* platformStartProcess(const char* const* argv);
// Writes count bytes to the child's standard input; false once the child has gone.
bool platformWriteToProcess(ChildProcess* process, const void* bytes, size_t count);
// Closes the pipe, waits for the child to end and releases it; its exit code, or -1 when it
// did not exit normally.
int platformFinishProcess(ChildProcess* process);
