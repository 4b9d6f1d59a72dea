// win32_process.cpp: child processes are not offered on Windows: the capture there writes
// PNG frames and a WAV into a folder, and a video file name gets the "not installed" answer.
#include "platform/platform.h"

bool platformProgramExists(const char*)
{
    return false;
}

ChildProcess* platformStartProcess(const std::vector<std::string>&, bool)
{
    return nullptr;
}

bool platformWriteToProcess(ChildProcess*, const void*, size_t)
{
    return false;
}

int platformFinishProcess(ChildProcess*, std::string*)
{
    return -1;
}
