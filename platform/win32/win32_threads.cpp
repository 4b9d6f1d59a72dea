// win32_threads.cpp: system threads at time-critical priority.
#include "platform/thread_backend.h"

#include <windows.h>

namespace {
DWORD WINAPI threadEntry(LPVOID data)
{
    static_cast<PlatformThread*>(data)->fn();
    return 0;
}
} // namespace

bool startSystemThread(PlatformThread* thread)
{
    thread->handle = CreateThread(nullptr, 0, threadEntry, thread, 0, nullptr);
    if (!thread->handle)
        return false;
    SetThreadPriority(thread->handle, THREAD_PRIORITY_TIME_CRITICAL);
    return true;
}

void joinSystemThread(PlatformThread* thread)
{
    WaitForSingleObject(thread->handle, INFINITE);
    CloseHandle(thread->handle);
}
