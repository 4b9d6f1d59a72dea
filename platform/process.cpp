// process.cpp: what child processes need beyond the system's own calls.
#include "platform/platform.h"

int platformRunProcess(const std::vector<std::string>& arguments)
{
    ChildProcess* child = platformStartProcess(arguments);
    return child ? platformFinishProcess(child) : -1;
}
