// win32_memory.cpp: the program's zero-filled allocations from the global heap (on Windows
// this replaces app/memory.cpp). Depends on kernel32 (GlobalAlloc, GlobalFree).
#include "app/memory.h"

#include <windows.h>

void* memAlloc(size_t size)
{
    // A fixed block: the handle is the address.
    return GlobalAlloc(GMEM_ZEROINIT, size == 0 ? 1 : size);
}

void memFree(void* block)
{
    if (block)
        GlobalFree(block);
}
