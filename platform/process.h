// process.h: a child program fed through a pipe to its standard input (the video encoder
// of the capture mode). Arguments go to the program as a vector; no shell is involved.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct ChildProcess;

// True when name can be found on the search path as an executable program.
bool platformProgramExists(const char* name);
// Starts arguments[0] (searched on the path) with the arguments; its standard input is a
// pipe, its standard output goes where ours goes, and so does its standard error unless
// keepErrors holds it back for platformFinishProcess. Null when it cannot be started.
ChildProcess* platformStartProcess(const std::vector<std::string>& arguments, bool keepErrors = false);
// Writes count bytes to the child's standard input; false once the child has gone.
bool platformWriteToProcess(ChildProcess* process, const void* bytes, size_t count);
// Closes the pipe, waits for the child to end and releases it; its exit code, or -1 when it
// did not exit normally. errors (if given) receives the standard error held back.
int platformFinishProcess(ChildProcess* process, std::string* errors = nullptr);
// Starts the program and waits for its end; its exit code, -1 when it could not run. With
// errors, its standard error is held back and handed over there.
int platformRunProcess(const std::vector<std::string>& arguments, std::string* errors = nullptr);
