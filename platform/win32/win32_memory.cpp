// win32_memory.cpp: zero-filled blocks from the global heap.
#include "platform/platform.h"

#include <windows.h>

void* platformAllocZeroed(size_t size)
{
    // A fixed block: the handle is the address.
    return GlobalAlloc(GMEM_ZEROINIT, size == 0 ? 1 : size);
}

void platformFree(void* block)
{
    if (block)
        GlobalFree(block);
}
