// process.cpp: what child processes need beyond the system's own calls.
#include "platform/platform.h"

int platformRunProcess(const std::vector<std::string>& arguments, std::string* errors)
{
    ChildProcess* child = platformStartProcess(arguments, errors != nullptr);
    return child ? platformFinishProcess(child, errors) : -1;
}
