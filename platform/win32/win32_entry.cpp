// win32_entry.cpp: WinMain, the entry of the Windows executable. It hands the command line
// to the same code as the Linux main (app/main.cpp), with the text output of this GUI
// program going to the console it was started from, when there is one.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int programMain(int argc, char** argv); // app/main.cpp

namespace {
bool hasHandle(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Started from a console, the program's --help and errors appear there; redirected output
// and programs started otherwise keep what they have.
void useParentConsole()
{
    bool hasOutput = hasHandle(STD_OUTPUT_HANDLE), hasError = hasHandle(STD_ERROR_HANDLE);
    if ((hasOutput && hasError) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!hasOutput)
        std::freopen("CONOUT$", "w", stdout);
    if (!hasError)
        std::freopen("CONOUT$", "w", stderr);
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    useParentConsole();
    return programMain(__argc, __argv);
}
